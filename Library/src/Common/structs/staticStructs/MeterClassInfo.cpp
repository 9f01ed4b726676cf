#include "MeterClassInfo.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                         row function  name    maxAmps  FL    LL
STATIC_ROW(MeterClassInfo, mc_10,        "10",   10,      2.5,  0.25)
STATIC_ROW(MeterClassInfo, mc_20,        "20",   20,      2.5,  0.25)
STATIC_ROW(MeterClassInfo, mc_100,       "100",  100,     15,   1.5)
STATIC_ROW(MeterClassInfo, mc_200,       "200",  200,     30,   3)
STATIC_ROW(MeterClassInfo, mc_320,       "320",  320,     50,   5)
STATIC_ROW(MeterClassInfo, mc_480,       "480",  480,     50,   5)
// clang-format on

const QVector<MeterClassInfo> MeterClassInfo::allMeterClasses = {mc_10(), mc_20(), mc_100(), mc_200(), mc_320(), mc_480()};
const QVector<QString> MeterClassInfo::allMeterClassNames =
    StaticTable::keysOf<QVector<QString>>(allMeterClasses, &MeterClassInfo::className);

namespace {
struct TestAmpsClass
{
    double testAmps;
    int meterClass;
};
// Test currents found on meters and the class each stands for. No current
// names class 10 or 480.
constexpr TestAmpsClass classesByTestAmps[] = {
    {0.5, 20}, {2.5, 20}, {5, 20}, {10, 20},
    {15, 100},
    {30, 200}, {45, 200},
    {50, 320}, {80, 320},
};
constexpr int defaultClassByTestAmps = 200;
}

MeterClassInfo::MeterClassInfo(const QString& className, double maxAmps, double FL, double LL)
    : m_className(className), m_maxAmps(maxAmps), m_FL(FL), m_LL(LL)
{
}

MeterClassInfo MeterClassInfo::getMeterClass(const QString& className)
{
    return StaticTable::firstRow(allMeterClasses, &MeterClassInfo::className, className, MeterClassInfo());
}

MeterClassInfo MeterClassInfo::getMeterClass(double maxAmps)
{
    return StaticTable::firstRow(allMeterClasses, &MeterClassInfo::maxAmps, maxAmps, MeterClassInfo());
}

int MeterClassInfo::getMeterClassByTA(double testAmps)
{
    for (const TestAmpsClass& entry : classesByTestAmps) {
        if (entry.testAmps == testAmps)
            return entry.meterClass;
    }
    return defaultClassByTestAmps;
}
