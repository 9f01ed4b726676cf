#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Projects/Pazzik/VrmStatus.h"
#include "Projects/Pazzik/WireBody.h"
#include "Projects/Pazzik/XfrmStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"
#include "Common/PythonOracle.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class tst_PazzikModuleRecords : public QObject
{
    Q_OBJECT

private slots:
    void bodiesMatchPythonStruct();
    void currentModesFromJson_data();
    void currentModesFromJson();
    void nestedStateReplacedWhole();
    void vrmStatusForAddress();
    void wrongJsonTypeKeepsDefault();
    void paddingTakesPartInEquality();
    void roundTrips();
};

namespace {
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}
}

// The bodies go to the boards as they lie in memory: their bytes must be what
// an independent packer makes of the documented layout.
void tst_PazzikModuleRecords::bodiesMatchPythonStruct()
{
    QString error;
    const QList<QByteArray> expected = PythonOracle::images(R"PY(
print(struct.pack('<?3B36x', True, 0, 1, 0).hex())
print(struct.pack('<3i28x', 1, 120, 240).hex())
print(struct.pack('<4B', 3, 3, 3, 0).hex())
print(struct.pack('<4B', 4, 0, 2, 0).hex())
)PY",
                                                            &error);
    QVERIFY2(expected.size() == 4, qPrintable(error));

    QCOMPARE(WireBody::bytes(AmpXfrmState(parse(R"({"enabled":true,"spVB":1})"))), expected[0]);
    QCOMPARE(WireBody::bytes(AuxXfrmState(auxXformSourceIso, 120, 240)), expected[1]);
    QCOMPARE(WireBody::bytes(currentModeFlags()), expected[2]);
    QCOMPARE(WireBody::bytes(currentModeFlags(currentInvert, currentNormal, currentExternal)), expected[3]);
    QCOMPARE(WireBody::bytes(AmpXfrmState()), QByteArray(40, '\0'));
    QCOMPARE(WireBody::bytes(AuxXfrmState()), QByteArray(40, '\0'));
}

void tst_PazzikModuleRecords::currentModesFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("modes");
    QTest::newRow("one key") << QByteArray(R"({"modeA": 0})") << QByteArray::fromHex("00030300");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]") << QByteArray::fromHex("03030300");
    QTest::newRow("string ignored") << QByteArray(R"({"modeB": "1", "modeC": 2})")
                                    << QByteArray::fromHex("03030200");
    QTest::newRow("all three") << QByteArray(R"({"modeA": 1, "modeB": 2, "modeC": 4})")
                               << QByteArray::fromHex("01020400");
}

void tst_PazzikModuleRecords::currentModesFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, modes);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    QCOMPARE(WireBody::bytes(currentModeFlags(value)), modes);
}

void tst_PazzikModuleRecords::nestedStateReplacedWhole()
{
    XfrmStatus previous;
    previous.auxileryXfrmState = AuxXfrmState(auxXformSourceAuto, 120, 240);
    QJsonObject json = previous.toJsonObj();
    json.insert("auxileryXfrmState", parse(R"({"source": 1})"));

    const XfrmStatus read(json);
    QCOMPARE(read.auxileryXfrmState.source, 1);
    QCOMPARE(read.auxileryXfrmState.vCenter, 0);
    QCOMPARE(read.auxileryXfrmState.vHigh, 0);
    QVERIFY(read.amplifierXfrmState == AmpXfrmState());
}

void tst_PazzikModuleRecords::vrmStatusForAddress()
{
    const VrmStatus status(2);
    QCOMPARE(status.addr, uint8_t(2));
    QVERIFY(status.currentModes == currentModeFlags(3, 3, 3));
    QVERIFY(!status.releasePressed && !status.disconnectMode && !status.plcMode && !status.auxXfrmEnabled);
    QCOMPARE(status.toJsonObj().value("currentModes").toObject(), parse(R"({"modeA": 3, "modeB": 3, "modeC": 3})"));
    QCOMPARE(status.toJsonObj().keys().size(), 9);
}

void tst_PazzikModuleRecords::wrongJsonTypeKeepsDefault()
{
    const VrmStatus status(parse(R"({"meterConnected": "1", "ampXfrmSorP": 1, "socketForm": 9})"));
    QCOMPARE(status.meterConnected, MTR_DISCONNECTED);
    QCOMPARE(status.ampXfrmSorP, parallel);
    QCOMPARE(status.socketForm, uint8_t(9));
}

void tst_PazzikModuleRecords::paddingTakesPartInEquality()
{
    AuxXfrmState a(auxXformSourceIso, 120, 240);
    const AuxXfrmState b(auxXformSourceIso, 120, 240);
    QVERIFY(a == b);
    a.padding[6] = 1;
    QVERIFY(a != b);
    QVERIFY(!a.toJsonObj().contains("padding"));
}

void tst_PazzikModuleRecords::roundTrips()
{
    VrmStatus vrm(3);
    vrm.meterConnected = MTR_BYPASS;
    vrm.releasePressed = true;
    vrm.socketForm = 45;
    vrm.plcMode = true;
    vrm.currentModes = currentModeFlags(currentNormal, currentInvert, currentExternal);
    vrm.ampXfrmSorP = parallel;
    QCOMPARE(jsonRoundTripMismatch(vrm), QString());

    XfrmStatus xfrm;
    xfrm.addr = 175;
    xfrm.amplifierXfrmState = AmpXfrmState(true, parallel, series, parallel);
    xfrm.auxileryXfrmState = AuxXfrmState(auxXformSourceAuto, 120, 240);
    QCOMPARE(jsonRoundTripMismatch(xfrm), QString());
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikModuleRecords)
#include "tst_PazzikModuleRecords.moc"
