#pragma once

#include "Common/structs/staticStructs/BurdenClassBase.h"

#include <QString>
#include <QVector>

// Standard secondary burdens of voltage transformers on the 120 V basis.
// Inductances are in henries (the CT table uses millihenries).
class VtBurdenClass : public BurdenClassBase<VtBurdenClass>
{
public:
    VtBurdenClass() = default;
    VtBurdenClass(const QString& className, double VA, double PF, double resistance, double inductance,
                  double impedance)
        : BurdenClassBase(className, VA, PF, resistance, inductance, impedance)
    {
    }

    static const VtBurdenClass& class_W();
    static const VtBurdenClass& class_X();
    static const VtBurdenClass& class_M();
    static const VtBurdenClass& class_Y();
    static const VtBurdenClass& class_Z();
    static const VtBurdenClass& class_ZZ();
    // An external burden ("EXT", all zero); in no list.
    static const VtBurdenClass& class_external();

    static const QVector<VtBurdenClass> allBurdenClasses;
    static const QVector<QString> allBurdenClassNames;
};
