/*
 * Gives the CT burden table its type, while the members, the comparison and the lookup by name
 * come from the base template. The base reaches back into this class for class_external() and
 * allBurdenClasses, so both must keep their names and stay accessible.
 */
#pragma once

#include "Common/structs/staticStructs/BurdenClassBase.h"

#include <QString>
#include <QVector>

// Standard secondary burdens of current transformers, kept under plain
// impedance names ("0.5") and under their B- and E- designations ("B-0.5").
// Inductances are in millihenries.
class CtBurdenClass : public BurdenClassBase<CtBurdenClass>
{
public:
    // The empty class that getBurdenClass() returns for an unknown name. It differs from
    // class_external() only in its name, which is empty instead of "EXT", so the two do not
    // compare equal.
    CtBurdenClass() = default;
    CtBurdenClass(const QString& className, double VA, double PF, double resistance, double inductance,
                  double impedance)
        : BurdenClassBase(className, VA, PF, resistance, inductance, impedance)
    {
    }

    // Function names do not match class names: class_B_8_0() is the row "8.0", while
    // ANSI_class_B_8_0() is the row "B-8". The numbers of such a pair are equal, but the rows
    // compare unequal because the name counts.
    static const CtBurdenClass& class_B_8_0();
    static const CtBurdenClass& class_B_4_0();
    static const CtBurdenClass& class_B_2_0();
    static const CtBurdenClass& class_B_1_0();
    static const CtBurdenClass& class_B_0_5();
    static const CtBurdenClass& class_B_0_2();
    static const CtBurdenClass& class_B_0_1();
    static const CtBurdenClass& ANSI_class_E_0_04();
    static const CtBurdenClass& ANSI_class_E_0_2();
    static const CtBurdenClass& ANSI_class_B_0_1();
    static const CtBurdenClass& ANSI_class_B_0_2();
    static const CtBurdenClass& ANSI_class_B_0_5();
    static const CtBurdenClass& ANSI_class_B_0_9();
    static const CtBurdenClass& ANSI_class_B_1_8();
    static const CtBurdenClass& ANSI_class_B_1_0();
    static const CtBurdenClass& ANSI_class_B_2_0();
    static const CtBurdenClass& ANSI_class_B_4_0();
    static const CtBurdenClass& ANSI_class_B_8_0();
    // An external burden ("EXT", all zero); in no list.
    static const CtBurdenClass& class_external();

    static const QVector<CtBurdenClass> allSTBurdenClasses;
    static const QVector<QString> allSTBurdenClassNames;
    static const QVector<CtBurdenClass> allANSIBurdenClasses;
    static const QVector<QString> allANSIBurdenClassNames;
    static const QVector<CtBurdenClass> allBurdenClasses;
    static const QVector<QString> allBurdenClassNames;
};
