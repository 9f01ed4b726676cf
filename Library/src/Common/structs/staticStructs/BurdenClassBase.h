#pragma once

#include "Common/structs/staticStructs/StaticTable.h"

#include <QString>

// What the CT and VT burden tables share: the members of a standard burden
// and the lookup with its external-burden fallback. Derived provides the row
// functions, class_external() and allBurdenClasses.
template<typename Derived>
class BurdenClassBase
{
public:
    QString className() const { return m_className; }
    double VA() const { return m_VA; }
    double PF() const { return m_PF; }
    // Resistance in ohms.
    double real() const { return m_resistance; }
    // In the unit of the derived table.
    double inductance() const { return m_inductance; }
    double impedance() const { return m_impedance; }

    bool operator==(const Derived& other) const
    {
        const BurdenClassBase& o = other;
        return m_className == o.m_className && m_VA == o.m_VA && m_PF == o.m_PF && m_resistance == o.m_resistance
            && m_inductance == o.m_inductance && m_impedance == o.m_impedance;
    }
    bool operator!=(const Derived& other) const { return !(*this == other); }

    // The first row of that name; an empty name or "EXT" gives the external
    // burden; anything else an empty class.
    static Derived getBurdenClass(const QString& className)
    {
        const Derived& external = Derived::class_external();
        const Derived fallback = className.isEmpty() || className == external.className() ? external : Derived();
        return StaticTable::firstRow(Derived::allBurdenClasses, &Derived::className, className, fallback);
    }

protected:
    BurdenClassBase() = default;
    BurdenClassBase(const QString& className, double VA, double PF, double resistance, double inductance,
                    double impedance)
        : m_className(className), m_VA(VA), m_PF(PF), m_resistance(resistance), m_inductance(inductance),
          m_impedance(impedance)
    {
    }

private:
    QString m_className;
    double m_VA = 0;
    double m_PF = 0;
    double m_resistance = 0;
    double m_inductance = 0;
    double m_impedance = 0;
};
