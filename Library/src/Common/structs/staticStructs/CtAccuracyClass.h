#pragma once

#include <QString>
#include <QVector>

// Metering accuracy classes of current transformers with their error limits
// below and at rated current.
class CtAccuracyClass
{
public:
    CtAccuracyClass() = default;
    CtAccuracyClass(const QString& className, double lowPercent, double lowAccuracy, double fullAccuracy);

    QString className() const { return m_className; }
    // Low-current point as a fraction of rated current (0.1 is 10 %).
    double lowPercent() const { return m_lowPercent; }
    // Limits in percent below rated current and at rated current and above.
    double lowAccuracy() const { return m_lowAccuracy; }
    double fullAccuracy() const { return m_fullAccuracy; }

    // The first row of that name, else an empty class.
    static CtAccuracyClass getAccuracyClass(const QString& className);
    // The limit in percent at a secondary current given as a fraction of rated
    // current: the low limit below 1, the full limit otherwise; 0 for an unknown class.
    static double getRelativeAccuracy(const QString& className, double fractionOfRated);

    static const CtAccuracyClass& class2_4();
    static const CtAccuracyClass& class1_2();
    static const CtAccuracyClass& class0_6();
    static const CtAccuracyClass& class0_3();
    static const CtAccuracyClass& class0_3S();
    static const CtAccuracyClass& class0_3E();
    static const CtAccuracyClass& class0_15();
    static const CtAccuracyClass& class0_15S();
    static const CtAccuracyClass& class0_15E();

    static const QVector<CtAccuracyClass> allAccuracyClasses;
    static const QVector<QString> allAccuracyClassNames;
    // Accuracy-class multipliers offered for CT results.
    static const QVector<double> multipliersList;

private:
    QString m_className;
    double m_lowPercent = 0;
    double m_lowAccuracy = 0;
    double m_fullAccuracy = 0;
};
