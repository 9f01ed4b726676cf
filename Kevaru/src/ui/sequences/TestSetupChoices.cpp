#include "TestSetupChoices.h"

namespace {
const QString twoNameMark = QStringLiteral(" / S");

const QMap<QString, TestSetup::TestType>& meterTypes()
{
    static const QMap<QString, TestSetup::TestType> types = {
        {QStringLiteral("Accuracy"), TestSetup::MeterAccuracy},
        {QStringLiteral("Drive"), TestSetup::MeterDrive},
        {QStringLiteral("Time Run"), TestSetup::MeterTimeRun},
        {QStringLiteral("Timed Register"), TestSetup::MeterTimedRegister},
        {QStringLiteral("Energy Delivery"), TestSetup::MeterEnergyDelivery},
        {QStringLiteral("Demand"), TestSetup::MeterDemand},
    };
    return types;
}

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
    static const QMap<QString, QString> list = {
        {QStringLiteral("Accuracy"), QStringLiteral("Meter accuracy tests")},
        {QStringLiteral("Time Run"), QStringLiteral("Meter time run tests")},
        {QStringLiteral("Demand"), QStringLiteral("Meter demand tests")},
        {QStringLiteral("Energy Delivery"), QStringLiteral("Deliver a pre-determined amount of energy to the meter")},
        {QStringLiteral("Timed Register"), QStringLiteral("Accuracy test using the internal meter register")},
        {QStringLiteral("Drive"), QStringLiteral("Applies a load to the meter for a set time")},
    };
    return list;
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
    static const QMap<QString, QString> list = {
        {QStringLiteral("CL"), QStringLiteral("Customer Load \n(Use site load during testing)")},
        {QStringLiteral("FL"), QStringLiteral("Full Load \n(Phantom full load)")},
        {QStringLiteral("LL"), QStringLiteral("Light Load \n(Phantom light load - 10% of TA)")},
        {QStringLiteral("PF"), QStringLiteral("Power Factor Full Load \n(1/2 power factor of phantom full load)")},
        {QStringLiteral("PFL"), QStringLiteral("Power Factor Light Load \n(1/2 power factor of phantom light load)")},
        {QStringLiteral("RFL"), QStringLiteral("Reverse Full Load \n(Phantom full load)")},
        {QStringLiteral("RLL"), QStringLiteral("Reverse Light Load \n(Phantom light load - 10% of TA)")},
        {QStringLiteral("ADV"), QStringLiteral("Advance Load \n(User defined phantom load)")},
        {QStringLiteral("CR"), QStringLiteral("Creepage Test")},
        {QStringLiteral("AFL"), QStringLiteral("Element A Full Load \n(Phantom full load)")},
        {QStringLiteral("ALL"), QStringLiteral("Element A Light Load \n(Phantom light load - 10% of TA)")},
        {QStringLiteral("APF"), QStringLiteral("Element A Power Factor Full Load \n(1/2 power factor of phantom full load)")},
        {QStringLiteral("APFL"),
         QStringLiteral("Element A Power Factor Light Load \n(1/2 power factor of phantom light load)")},
        {QStringLiteral("BFL"), QStringLiteral("Element B Full Load \n(Phantom full load)")},
        {QStringLiteral("BLL"), QStringLiteral("Element B Light Load \n(Phantom light load - 10% of TA)")},
        {QStringLiteral("BPF"), QStringLiteral("Element B Power Factor Full Load \n(1/2 power factor of phantom full load)")},
        {QStringLiteral("BPFL"),
         QStringLiteral("Element B Power Factor Light Load \n(1/2 power factor of phantom light load)")},
        {QStringLiteral("CFL"), QStringLiteral("Element C Full Load \n(Phantom full load)")},
        {QStringLiteral("CLL"), QStringLiteral("Element C Light Load \n(Phantom light load - 10% of TA)")},
        {QStringLiteral("CPF"), QStringLiteral("Element C Power Factor Full Load \n(1/2 power factor of phantom full load)")},
        {QStringLiteral("CPFL"),
         QStringLiteral("Element C Power Factor Light Load \n(1/2 power factor of phantom light load)")},
    };
    return list;
}

const QStringList& TestSetupChoices::measTypeList()
{
    static const QStringList list = {QStringLiteral("WH"), QStringLiteral("VAR"), QStringLiteral("VA")};
    return list;
}

const QStringList& TestSetupChoices::updatedLoadTypesInUI()
{
    static const QStringList list = {QStringLiteral("FL"),  QStringLiteral("LL"),  QStringLiteral("PF"),
                                     QStringLiteral("PFL"), QStringLiteral("RFL"), QStringLiteral("RLL")};
    return list;
}

QString TestSetupChoices::replaceLoadType(const QString& loadType)
{
    for (const QString& name : updatedLoadTypesInUI()) {
        if (loadType == getUpdatedLoadType(name))
            return name;
    }
    return loadType;
}

QString TestSetupChoices::getUpdatedLoadType(const QString& loadType)
{
    return updatedLoadTypesInUI().contains(loadType) ? loadType + twoNameMark + loadType : loadType;
}

TestSetup::TestType TestSetupChoices::toMeterTestType(const QString& uiTestTypeString)
{
    return meterTypes().value(uiTestTypeString, TestSetup::TestTypeUnknown);
}

TestSetup::TestType TestSetupChoices::toCtTestType(const QString& uiTestTypeString)
{
    return ctTypes().value(uiTestTypeString, TestSetup::TestTypeUnknown);
}

TestSetup::MeasureType TestSetupChoices::toMeasureTypeString(const QString& uiMeasureTypeVal)
{
    const int index = measTypeList().indexOf(uiMeasureTypeVal);
    return index < 0 ? TestSetup::MeasureTypeUnknown : TestSetup::MeasureType(index);
}

QString TestSetupChoices::meterTestText(TestSetup::TestType type)
{
    return meterTypes().key(type);
}

QString TestSetupChoices::ctTestText(TestSetup::TestType type)
{
    return ctTypes().key(type);
}
