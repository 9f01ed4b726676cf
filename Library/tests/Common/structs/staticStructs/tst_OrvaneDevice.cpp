#include "Common/structs/staticStructs/OrvaneDevice.h"
#include "helpers/TestRegistry.h"

#include <QTest>

using Type = OrvaneDevice::ORVANE_DEVICE_TYPE;
Q_DECLARE_METATYPE(OrvaneDevice::ORVANE_DEVICE_TYPE)

class tst_OrvaneDevice : public QObject
{
    Q_OBJECT

private slots:
    void types_data();
    void types();
    void fromJson_data();
    void fromJson();
};

// Each row: the type, its JSON text, isValid, isMeterTestCapable.
void tst_OrvaneDevice::types_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("meterTest");

    QTest::newRow("Pazzik")  << OrvaneDevice::PAZZIK  << "Pazzik"  << true  << true;
    QTest::newRow("Yarlo")   << OrvaneDevice::YARLO   << "Yarlo"   << true  << false;
    QTest::newRow("FEXO19")  << OrvaneDevice::FEXO19  << "FEXO19"  << true  << true;
    QTest::newRow("Dromil")  << OrvaneDevice::DROMIL  << "Dromil"  << true  << false;
    QTest::newRow("Mitm")    << OrvaneDevice::MITM    << "Mitm"    << true  << false;
    QTest::newRow("unknown") << OrvaneDevice::UNKNOWN << "Unknown" << false << false;
    QTest::newRow("7")       << Type(7)               << "Unknown" << false << false;
}

void tst_OrvaneDevice::types()
{
    QFETCH(Type, type);
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(bool, meterTest);

    QCOMPARE(toQJsonValue(type), QJsonValue(name));
    QCOMPARE(OrvaneDevice::isValid(type), valid);
    QCOMPARE(OrvaneDevice::isMeterTestCapable(type), meterTest);
}

// Each row: JSON value read into a target that holds YARLO, then the result.
void tst_OrvaneDevice::fromJson_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<Type>("result");

    QTest::newRow("Mitm")        << QJsonValue("Mitm")    << OrvaneDevice::MITM;
    QTest::newRow("FEXO19")      << QJsonValue("FEXO19")  << OrvaneDevice::FEXO19;
    QTest::newRow("lower case")  << QJsonValue("mitm")    << OrvaneDevice::UNKNOWN;
    QTest::newRow("Unknown")     << QJsonValue("Unknown") << OrvaneDevice::UNKNOWN;
    QTest::newRow("number")      << QJsonValue(4)         << OrvaneDevice::YARLO;
    QTest::newRow("null")        << QJsonValue()          << OrvaneDevice::YARLO;
}

void tst_OrvaneDevice::fromJson()
{
    QFETCH(QJsonValue, json);
    QFETCH(Type, result);

    Type type = OrvaneDevice::YARLO;
    fromQJsonVal(json, type);
    QCOMPARE(type, result);
}

ORVANE_TEST_GUILESS_MAIN(tst_OrvaneDevice)
#include "tst_OrvaneDevice.moc"
