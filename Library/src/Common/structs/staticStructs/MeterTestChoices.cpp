#include "MeterTestChoices.h"

#include "Common/structs/staticStructs/Service.h"

namespace {
const QMap<QString, TestSetup::TestType>& meterTestTypesByText()
{
    static const QMap<QString, TestSetup::TestType> types = {
        {QStringLiteral("Accuracy"), TestSetup::MeterAccuracy},
        {QStringLiteral("Demand"), TestSetup::MeterDemand},
        {QStringLiteral("Drive"), TestSetup::MeterDrive},
        {QStringLiteral("Energy Delivery"), TestSetup::MeterEnergyDelivery},
        {QStringLiteral("Timed Register"), TestSetup::MeterTimedRegister},
        {QStringLiteral("Time Run"), TestSetup::MeterTimeRun},
    };
    return types;
}
}

const QMap<QString, QString>& MeterTestChoices::meterTestList()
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

const QMap<QString, QString>& MeterTestChoices::loadList()
{
    static const QMap<QString, QString> list = {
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

const QStringList& MeterTestChoices::measTypeList()
{
    static const QStringList list = {QStringLiteral("WH"), QStringLiteral("VAR"), QStringLiteral("VA")};
    return list;
}

const QStringList& MeterTestChoices::updatedLoadTypesInUI()
{
    static const QStringList list = {QStringLiteral("FL"),  QStringLiteral("LL"),  QStringLiteral("PF"),
                                     QStringLiteral("PFL"), QStringLiteral("RFL"), QStringLiteral("RLL")};
    return list;
}

QString MeterTestChoices::replaceLoadType(const QString& loadType)
{
    for (const QString& name : updatedLoadTypesInUI()) {
        if (loadType == getUpdatedLoadType(name))
            return name;
    }
    return loadType;
}

QString MeterTestChoices::getUpdatedLoadType(const QString& loadType)
{
    return updatedLoadTypesInUI().contains(loadType) ? loadType + QStringLiteral(" / S") + loadType : loadType;
}

TestSetup::TestType MeterTestChoices::toMeterTestType(const QString& uiTestTypeString)
{
    return meterTestTypesByText().value(uiTestTypeString, TestSetup::TestTypeUnknown);
}

TestSetup::MeasureType MeterTestChoices::toMeasureTypeString(const QString& uiMeasureTypeVal)
{
    const int index = measTypeList().indexOf(uiMeasureTypeVal);
    return index < 0 ? TestSetup::MeasureTypeUnknown : TestSetup::MeasureType(index);
}

QString MeterTestChoices::meterTestText(TestSetup::TestType type)
{
    return meterTestTypesByText().key(type);
}

QStringList MeterTestChoices::shownLoads(const Service& service, bool& known)
{
    const Service& universal = Service::service_Univeral();
    QStringList loads;
    known = true;
    if (service.serviceName() == universal.serviceName())
        loads = universal.wfgSetupNames();
    else if (Service::all3PhaseServiceNames.contains(service.serviceName()))
        loads = Service(service.serviceName()).wfgSetupNames();
    else
        known = false;
    for (const QString& name : updatedLoadTypesInUI()) {
        const int index = loads.indexOf(name);
        if (index >= 0)
            loads[index] = getUpdatedLoadType(name);
    }
    return loads;
}
