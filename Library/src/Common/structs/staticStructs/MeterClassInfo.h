#pragma once

#include <QString>
#include <QVector>

// Meter classes, named by their maximum current, with the full-load and
// light-load test currents of a meter of that class.
class MeterClassInfo
{
public:
    MeterClassInfo() = default;
    MeterClassInfo(const QString& className, double maxAmps, double FL, double LL);

    QString className() const { return m_className; }
    double maxAmps() const { return m_maxAmps; }
    double FL() const { return m_FL; }
    double LL() const { return m_LL; }

    // The first row with that name or maximum current, else the empty class.
    static MeterClassInfo getMeterClass(const QString& className);
    static MeterClassInfo getMeterClass(double maxAmps);
    // Class number for a decoded test current; unknown currents give 200.
    static int getMeterClassByTA(double testAmps);

    static const MeterClassInfo& mc_10();
    static const MeterClassInfo& mc_20();
    static const MeterClassInfo& mc_100();
    static const MeterClassInfo& mc_200();
    static const MeterClassInfo& mc_320();
    static const MeterClassInfo& mc_480();

    static const QVector<MeterClassInfo> allMeterClasses;
    static const QVector<QString> allMeterClassNames;

private:
    QString m_className;
    double m_maxAmps = 0;
    double m_FL = 0;
    double m_LL = 0;
};
