#include "structs/ChargeParameter.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <limits>

namespace {
ChargeParameter sampleDcRequest()
{
    ChargeParameter p;
    p.portType = PortType::CCS1_DC;
    p.testName = "FL";
    p.targetCurrent = -40;
    p.preChargeVoltage = 395.5;
    p.loadBoxVoltage = 400;
    p.chargerVoltage = 420;
    p.testTime = 600;
    p.is800Vdc = true;
    p.withRamping = true;
    p.withDin70121 = false;
    p.withIso15118_20 = true;
    p.evMaxVoltage = 450;
    p.evMaxCurrent = 125.9;
    p.evMaxPower = 50000;
    return p;
}
}

class tst_ChargeParameter : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForm();
    void jsonReading_data();
    void jsonReading();
    void carriedValues_data();
    void carriedValues();
};

void tst_ChargeParameter::defaults()
{
    const ChargeParameter p;
    QCOMPARE(p.portType, PortType::UNKNOWN);
    QVERIFY(p.withDin70121);
    QVERIFY(p.withIso15118_2);
    QVERIFY(!p.withIso15118_20);
    QCOMPARE(p.isValid(), ErrorCodeString());
}

void tst_ChargeParameter::jsonRoundTrips_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("default request") << false;
    QTest::newRow("DC request with every field set") << true;
}

void tst_ChargeParameter::jsonRoundTrips()
{
    QFETCH(bool, full);
    const QString mismatch = jsonRoundTripMismatch(full ? sampleDcRequest() : ChargeParameter());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_ChargeParameter::jsonForm()
{
    const ChargeParameter p = sampleDcRequest();
    const QJsonObject json = p.toJsonObj();
    QCOMPARE(json.value("portType"), QJsonValue("CCS1_DC"));
    QCOMPARE(json.size(), 15);
    ChargeParameter other = p;
    other.evMaxPower = 50001;
    QVERIFY(other != p);
}

void tst_ChargeParameter::jsonReading_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("portType");
    QTest::addColumn<double>("targetCurrent");
    QTest::addColumn<bool>("withDin70121");
    QTest::newRow("not an object") << QJsonValue(QJsonArray{1}) << int(PortType::UNKNOWN) << 0.0 << true;
    QTest::newRow("unknown port name") << QJsonValue(QJsonObject{{"portType", "CCS9"}}) << int(PortType::UNKNOWN) << 0.0 << true;
    QTest::newRow("port by name") << QJsonValue(QJsonObject{{"portType", "CHAdeMO"}}) << int(PortType::CHADEMO) << 0.0 << true;
    QTest::newRow("port as a number is not read") << QJsonValue(QJsonObject{{"portType", 6}}) << int(PortType::UNKNOWN) << 0.0 << true;
    QTest::newRow("wrong types keep the defaults")
        << QJsonValue(QJsonObject{{"targetCurrent", "32"}, {"withDin70121", 0}}) << int(PortType::UNKNOWN) << 0.0 << true;
    QTest::newRow("present keys")
        << QJsonValue(QJsonObject{{"targetCurrent", 32.5}, {"withDin70121", false}}) << int(PortType::UNKNOWN) << 32.5 << false;
}

void tst_ChargeParameter::jsonReading()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, portType);
    QFETCH(double, targetCurrent);
    QFETCH(bool, withDin70121);
    const ChargeParameter p(json);
    QCOMPARE(int(p.portType), portType);
    QCOMPARE(p.targetCurrent, targetCurrent);
    QCOMPARE(p.withDin70121, withDin70121);
}

void tst_ChargeParameter::carriedValues_data()
{
    QTest::addColumn<int>("portType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int dc = PortType::CCS1_DC;
    const int teslaDc = PortType::TESLA_DC;
    const int chademo = PortType::CHADEMO;
    const int ac = PortType::CCS1_AC;

    QTest::newRow("not a number, any port") << ac << "targetCurrent" << nan << false;
    QTest::newRow("infinite power") << dc << "evMaxPower" << inf << false;
    QTest::newRow("infinite load-box voltage") << chademo << "loadBoxVoltage" << -inf << false;

    // DIN 70121 / ISO 15118-2: 16-bit signed values, truncated toward zero.
    QTest::newRow("DC: 32767.9 V fits") << dc << "evMaxVoltage" << 32767.9 << true;
    QTest::newRow("DC: 32768 V does not") << dc << "evMaxVoltage" << 32768.0 << false;
    QTest::newRow("DC: -32768 A fits") << dc << "evMaxCurrent" << -32768.0 << true;
    QTest::newRow("DC: -32769 A does not") << dc << "evMaxCurrent" << -32769.0 << false;
    QTest::newRow("DC: 32767 kW fits") << dc << "evMaxPower" << 32767999.0 << true;
    QTest::newRow("DC: 32768 kW does not") << dc << "evMaxPower" << 32768000.0 << false;
    QTest::newRow("Tesla DC: pre-charge 40000 V") << teslaDc << "preChargeVoltage" << 40000.0 << false;
    QTest::newRow("DC: charger voltage 40000 V") << dc << "chargerVoltage" << 40000.0 << false;
    QTest::newRow("DC: test current 40000 A") << dc << "targetCurrent" << 40000.0 << false;
    QTest::newRow("DC: a percentage of the maximum") << dc << "targetCurrent" << -40000.0 << true;

    // CHAdeMO: 16-bit unsigned voltages, an 8-bit current request.
    QTest::newRow("CHAdeMO: 65535 V fits") << chademo << "evMaxVoltage" << 65535.5 << true;
    QTest::newRow("CHAdeMO: 65536 V does not") << chademo << "evMaxVoltage" << 65536.0 << false;
    QTest::newRow("CHAdeMO: -1 V does not") << chademo << "chargerVoltage" << -1.0 << false;
    QTest::newRow("CHAdeMO: 255 A fits") << chademo << "targetCurrent" << 255.9 << true;
    QTest::newRow("CHAdeMO: 256 A does not") << chademo << "targetCurrent" << 256.0 << false;
    QTest::newRow("CHAdeMO: power is not sent") << chademo << "evMaxPower" << 1e9 << true;

    // The AC sessions send none of these.
    QTest::newRow("AC: 1e9 V is not sent") << ac << "evMaxVoltage" << 1e9 << true;
}

void tst_ChargeParameter::carriedValues()
{
    QFETCH(int, portType);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, valid);
    ChargeParameter p;
    p.portType = PortType::PORT_TYPE(portType);
    double* fields[] = {&p.targetCurrent, &p.preChargeVoltage, &p.loadBoxVoltage, &p.chargerVoltage,
                        &p.evMaxVoltage, &p.evMaxCurrent, &p.evMaxPower};
    const QStringList names = {"targetCurrent", "preChargeVoltage", "loadBoxVoltage", "chargerVoltage",
                               "evMaxVoltage", "evMaxCurrent", "evMaxPower"};
    QVERIFY(names.contains(field));
    *fields[names.indexOf(field)] = value;
    const ErrorCodeString result = p.isValid();
    if (valid) {
        QCOMPARE(result, ErrorCodeString());
    } else {
        QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
        QVERIFY2(result.errorString.startsWith(field + " "), qPrintable(result.errorString));
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_ChargeParameter)
#include "tst_ChargeParameter.moc"
