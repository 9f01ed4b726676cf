#include "TestSetupText.h"

#include "Common/structs/db/TestSetup.h"

#include <QDebug>
#include <QMap>

namespace {
using T = TestSetup;

// Meter tests are tagged with their load point in front ("FL ACC").
const QMap<T::TestType, QString>& meterTagSuffixes()
{
    static const QMap<T::TestType, QString> suffixes = {
        {T::MeterAccuracy, "ACC"},   {T::MeterDrive, "DRIVE"},        {T::MeterTimeRun, "TRUN"},
        {T::MeterTimedRegister, "TREG"}, {T::MeterEnergyDelivery, "EDEL"}, {T::MeterDemand, "DMND"},
    };
    return suffixes;
}

const QMap<T::TestType, QString>& fixedTags()
{
    static const QMap<T::TestType, QString> tags = {
        {T::MeterReadings, "MTRRDNG"}, {T::CtAdmittance, "ADM"},      {T::CtRatio, "RATIO"},
        {T::CtBurden, "BUR"},          {T::CtRatioAndBurden, "RwB"},  {T::CtDemagnetization, "DEMAG"},
        {T::CtVerification, "CTVRFY"}, {T::VtVerification, "VTVRFY"}, {T::SiteScanSimple, "SSCANSIMP"},
        {T::SiteScanPlus, "SSCANPLUS"},
    };
    return tags;
}

const QMap<QString, QString>& loadNames()
{
    static const QMap<QString, QString> names = {
        {"CL", "CUSTOMER LOAD"},
        {"FL", "FULL LOAD"},
        {"LL", "LIGHT LOAD"},
        {"PF", "0.5 POWER FACTOR FULL LOAD"},
        {"PFL", "0.5 POWER FACTOR LIGHT LOAD"},
        {"RFL", "REVERSE FULL LOAD"},
        {"RLL", "REVERSE LIGHT LOAD"},
        {"ADV", "ADVANCE LOAD"},
        {"CR", "CREEPAGE TEST"},
        {"AFL", "ELEM A FULL LOAD"},
        {"ALL", "ELEM A LIGHT LOAD"},
        {"APF", "ELEM A 0.5 POWER FACTOR FL"},
        {"APFL", "ELEM A 0.5 POWER FACTOR LL"},
        {"BFL", "ELEM B FULL LOAD"},
        {"BLL", "ELEM B LIGHT LOAD"},
        {"BPF", "ELEM B 0.5 POWER FACTOR FL"},
        {"BPFL", "ELEM B 0.5 POWER FACTOR LL"},
        {"CFL", "ELEM C FULL LOAD"},
        {"CLL", "ELEM C LIGHT LOAD"},
        {"CPF", "ELEM C 0.5 POWER FACTOR FL"},
        {"CPFL", "ELEM C 0.5 POWER FACTOR LL"},
    };
    return names;
}

const QMap<T::MeasureType, QString>& measureMarks()
{
    static const QMap<T::MeasureType, QString> marks = {{T::Wh, "(WH)"}, {T::VARh, "(VAR)"}, {T::VAh, "(VA)"}};
    return marks;
}

const QMap<T::TestType, QString>& titles()
{
    static const QMap<T::TestType, QString> titles = {
        {T::MeterAccuracy, "METER ACCURACY TEST"},
        {T::MeterDrive, "METER DRIVE"},
        {T::MeterTimeRun, "METER TIMED RUN TEST"},
        {T::MeterTimedRegister, "METER TIMED REGISTER TEST"},
        {T::MeterEnergyDelivery, "ENERGY DELIVERED METER TEST"},
        {T::MeterDemand, "METER DEMAND TEST"},
        {T::MeterReadings, "METER DISPLAY READINGS"},
        {T::CtAdmittance, "CT ADMITTANCE TEST"},
        {T::CtRatio, "CT RATIO ONLY TEST"},
        {T::CtBurden, "CT BURDEN ONLY TEST"},
        {T::CtRatioAndBurden, "CT RATIO WITH BURDEN TEST"},
        {T::CtDemagnetization, "CT DEMAG TEST"},
        {T::CtVerification, "CT VERIFICATION"},
        {T::VtVerification, "VT VERIFICATION"},
        {T::SiteScanSimple, "SITE SCAN SIMPLE"},
        {T::SiteScanPlus, "SITE SCAN PLUS"},
    };
    return titles;
}
}

QString TestSetupText::defaultTag(const TestSetup& setup)
{
    const auto suffix = meterTagSuffixes().constFind(setup.testType);
    if (suffix != meterTagSuffixes().constEnd())
        return setup.wfgSetupName + QLatin1Char(' ') + suffix.value();
    const auto tag = fixedTags().constFind(setup.testType);
    if (tag != fixedTags().constEnd())
        return tag.value();
    qDebug().noquote() << Q_FUNC_INFO << "Unsupported Meter Station test:" << T::toTestTypeString(setup.testType);
    return QString();
}

QString TestSetupText::description(const TestSetup& setup)
{
    const QString title = titles().value(setup.testType);
    if (setup.testType == T::MeterReadings || (!setup.isMeterTest() && !title.isEmpty()))
        return title;
    if (!setup.isMeterTest()) {
        qDebug() << Q_FUNC_INFO << "Failed to generate test description. Test Setup maybe unsupported!";
        return QString();
    }
    const auto load = loadNames().constFind(setup.wfgSetupName);
    if (load == loadNames().constEnd()) {
        qDebug().noquote() << Q_FUNC_INFO << "Unsupported wfgSetupName:" << setup.wfgSetupName;
        return QString();
    }
    if (setup.mtMeasureType == T::MeasureTypeUnknown) {
        qDebug() << Q_FUNC_INFO << "MeasureType should not be unknown.";
        return QString();
    }
    // A measure type without a mark leaves two spaces.
    return load.value() + QLatin1Char(' ') + measureMarks().value(setup.mtMeasureType) + QLatin1Char(' ') + title;
}
