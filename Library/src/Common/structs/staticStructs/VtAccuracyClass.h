#pragma once

#include <QString>
#include <QVector>

// Metering accuracy classes of voltage transformers with the limits of their
// correction factor.
class VtAccuracyClass
{
public:
    VtAccuracyClass() = default;
    // The row of that name, or the empty class.
    explicit VtAccuracyClass(const QString& className);
    VtAccuracyClass(const QString& className, double lowPercent, double lowAccuracy, double fullAccuracy);

    QString className() const { return m_className; }
    double lowPercent() const { return m_lowPercent; }
    // Lower and upper limit of the correction factor.
    double lowAccuracy() const { return m_lowAccuracy; }
    double fullAccuracy() const { return m_fullAccuracy; }

    // The lower limit below a fraction of 1 of rated voltage, the upper one
    // otherwise; 0 for an unknown class.
    static double getRelativeAccuracy(const QString& className, double fractionOfRated);

    static const VtAccuracyClass& class1_2();
    static const VtAccuracyClass& class0_6();
    static const VtAccuracyClass& class0_3();

    static const QVector<VtAccuracyClass> allAccuracyClasses;
    static const QVector<QString> allAccuracyClassNames;

private:
    QString m_className;
    double m_lowPercent = 0;
    double m_lowAccuracy = 0;
    double m_fullAccuracy = 0;
};
