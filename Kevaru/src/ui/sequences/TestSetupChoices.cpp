#include "TestSetupChoices.h"

#include "Common/structs/staticStructs/MeterTestChoices.h"

namespace {
const QMap<QString, TestSetup::TestType>& ctTypes()
{
    static const QMap<QString, TestSetup::TestType> types = {
        {QStringLiteral("Admittance"), TestSetup::CtAdmittance},
        {QStringLiteral("Ratio Only"), TestSetup::CtRatio},
        {QStringLiteral("Burden Only"), TestSetup::CtBurden},
        {QStringLiteral("Ratio w/ Burden"), TestSetup::CtRatioAndBurden},
        {QStringLiteral("Demagnetization"), TestSetup::CtDemagnetization},
        {QStringLiteral("CT Verification"), TestSetup::CtVerification},
    };
    return types;
}
}

const QMap<QString, QString>& TestSetupChoices::testCategList()
{
    static const QMap<QString, QString> list = {
        {QStringLiteral("Meter Test"), QStringLiteral("All meter related tests")},
        {QStringLiteral("CT Test"), QStringLiteral("All CT related tests")},
        {QStringLiteral("VT Test"), QStringLiteral("All VT related tests")},
        {QStringLiteral("Site Scan"), QStringLiteral("Save phasor and metrology value of the meter site")},
    };
    return list;
}

const QMap<QString, QString>& TestSetupChoices::meterTestList()
{
    return MeterTestChoices::meterTestList();
}

const QMap<QString, QString>& TestSetupChoices::ctTestList()
{
    static const QMap<QString, QString> list = {
        {QStringLiteral("Ratio w/ Burden"), QStringLiteral("Select for ratio tests with burden changes being applied")},
        {QStringLiteral("Ratio Only"), QStringLiteral("Measure ratios with no burden changes")},
        {QStringLiteral("Burden Only"), QStringLiteral("Measure current changes based on burden")},
        {QStringLiteral("Admittance"), QStringLiteral("Admittance measurement of the system")},
        {QStringLiteral("Demagnetization"), QStringLiteral("Demagnetize the  CTs")},
        {QStringLiteral("CT Verification"), QStringLiteral("Verify CT Nameplate Info with Database")},
    };
    return list;
}

const QMap<QString, QString>& TestSetupChoices::vtTestList()
{
    static const QMap<QString, QString> list = {
        {QStringLiteral("VT Verification"), QStringLiteral("Verify VT Nameplate Info with Database")},
    };
    return list;
}

const QMap<QString, QString>& TestSetupChoices::loadList()
{
    // The field tester also tests on the site's own load.
    static const QMap<QString, QString> list = [] {
        QMap<QString, QString> loads = MeterTestChoices::loadList();
        loads.insert(QStringLiteral("CL"), QStringLiteral("Customer Load \n(Use site load during testing)"));
        return loads;
    }();
    return list;
}

const QStringList& TestSetupChoices::measTypeList()
{
    return MeterTestChoices::measTypeList();
}

const QStringList& TestSetupChoices::updatedLoadTypesInUI()
{
    return MeterTestChoices::updatedLoadTypesInUI();
}

QString TestSetupChoices::replaceLoadType(const QString& loadType)
{
    return MeterTestChoices::replaceLoadType(loadType);
}

QString TestSetupChoices::getUpdatedLoadType(const QString& loadType)
{
    return MeterTestChoices::getUpdatedLoadType(loadType);
}

TestSetup::TestType TestSetupChoices::toMeterTestType(const QString& uiTestTypeString)
{
    return MeterTestChoices::toMeterTestType(uiTestTypeString);
}

TestSetup::TestType TestSetupChoices::toCtTestType(const QString& uiTestTypeString)
{
    return ctTypes().value(uiTestTypeString, TestSetup::TestTypeUnknown);
}

TestSetup::MeasureType TestSetupChoices::toMeasureTypeString(const QString& uiMeasureTypeVal)
{
    return MeterTestChoices::toMeasureTypeString(uiMeasureTypeVal);
}

QString TestSetupChoices::meterTestText(TestSetup::TestType type)
{
    return MeterTestChoices::meterTestText(type);
}

QString TestSetupChoices::ctTestText(TestSetup::TestType type)
{
    return ctTypes().key(type);
}
