#include "sim/SimConsoleBoards.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCommands.h"
#include "drivers/deviceDrivers/ActiveCompController.h"
#include "sim/SimActiveBurdenCommands.h"
#include "sim/SimActiveCompCommands.h"
#include "workers/SerialComm.h"

#include "helpers/ConsoleBoardsRig.h"
#include "helpers/SimBoardFixture.h"

#include "Common/PythonOracle.h"
#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cmath>

// The boards' bytes judged by an implementation of their own: Python talks to
// the simulated bus through pyserial on the real pty at 230400 baud and reads
// the replies with struct at the documented offsets; the comparator status
// the serial worker sends is rebuilt with struct.
class tst_SimConsoleBoards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statusRepliesAtTheirOffsets();
    void adc1BufferDecodesAlike();
    void comparatorStatusBody_data();
    void comparatorStatusBody();

private:
    // Runs the script with the line's path as its argument; its one JSON document.
    static QJsonDocument runPython(const QString& script, const QStringList& arguments);
};

namespace {
// The diagnostics page's request for one ADC1 channel.
class BufferRequester : public QObject
{
    Q_OBJECT

signals:
    void getActiveCompADC1Buffer(ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda);
};

// After the oracles' prelude, which brings struct and crc16.
const char kLine[] = R"PY(
import json, sys
import serial

def frame(address, cmd0, cmd1, body=b''):
    head = bytes([2, address, cmd0, cmd1]) + struct.pack('>H', len(body))
    return head + body + struct.pack('>H', crc16(body)) + b'\x03'

def read_frame(port):
    while True:
        b = port.read(1)
        if not b:
            raise SystemExit('time-out waiting for a frame')
        if b == b'\x02':
            break
    head = port.read(5)
    length = struct.unpack('>H', head[3:5])[0]
    rest = port.read(length + 3)
    body = rest[:length]
    if struct.unpack('>H', rest[length:length + 2])[0] != crc16(body) or rest[-1:] != b'\x03':
        raise SystemExit('bad frame')
    return head[0], head[1], head[2], body

def exchange(port, address, cmd0, cmd1=0, body=b''):
    port.reset_input_buffer()
    port.write(frame(address, cmd0, cmd1, body))
    _, _, _, ack = read_frame(port)
    if struct.unpack('<i', ack[:4])[0] != 0:
        raise SystemExit('refused: %r' % ack)
    return read_frame(port)[3]

port = serial.Serial(sys.argv[1], 230400, bytesize=8, parity='N', stopbits=1, timeout=2)
)PY";

const char kStatuses[] = R"PY(
comp = exchange(port, 194, 100)
burden = exchange(port, 193, 100)
flags = struct.unpack_from('<8B', comp, 0)
def adc(offset):
    return list(struct.unpack_from('<6f', comp, offset))
print(json.dumps({
    'compLength': len(comp),
    'compFlags': list(flags),
    'senseVolt': adc(8), 'compCurr': adc(32), 'compVolt': adc(56),
    'temperature1': struct.unpack_from('<f', comp, 80)[0],
    'operatingMode': struct.unpack_from('<i', comp, 88)[0],
    'tickCnt': str(struct.unpack_from('<Q', comp, 96)[0]),
    'boardRevLevel': comp[104],
    'lastErrCode': struct.unpack_from('<i', comp, 108)[0],
    'errQueue': list(struct.unpack_from('<20i', comp, 120)),
    'isOverheating': comp[200],
    'burdenLength': len(burden),
    'targetBurdenPolar': list(struct.unpack_from('<2d', burden, 0)),
    'compBurdenAvgPolar': list(struct.unpack_from('<2d', burden, 48)),
    'burdenMode': burden[179], 'subState': burden[180],
    'configuredBurdenIndex': burden[201],
    'resistorIndex': struct.unpack_from('<I', burden, 204)[0],
    'inductorIndex': struct.unpack_from('<H', burden, 208)[0],
    'compStatus': list(struct.unpack_from('<3d5B', burden, 216)),
    'temperatures': list(struct.unpack_from('<4f', burden, 264)),
}))
)PY";

const char kAdc[] = R"PY(
reply = exchange(port, 194, 102, int(sys.argv[2]))
print(json.dumps({'length': len(reply), 'samples': list(struct.unpack_from('<1058H', reply, 0)),
                  'results': list(struct.unpack_from('<6f', reply, 2116))}))
)PY";

const char kComparator[] = R"PY(
import json, struct, sys
v = json.loads(sys.argv[1])
body = struct.pack('<3d5B3x', v['voltageRms'], v['currentRms'], v['impedancePhase'], v['isA1XA'],
                   v['useTightTol'], v['isInDemagMode'], v['currentIsDetected'], v['stopAdjusting'])
print(json.dumps([body.hex()]))
)PY";

QJsonArray floats(const AdcResults& r)
{
    return {r.dc, r.acRms, r.rmsFund, r.phase, r.acRmsHighFreq, r.thd};
}
}

QJsonDocument tst_SimConsoleBoards::runPython(const QString& script, const QStringList& arguments)
{
    QProcess python;
    python.start(NumericOracle::python(),
                 QStringList{"-c", QString::fromLatin1(PythonOracle::prelude) + script} + arguments);
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

void tst_SimConsoleBoards::initTestCase()
{
    QProcess probe;
    probe.start(NumericOracle::python(), {"-c", "import serial"});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        QSKIP("pyserial (Debian package python3-serial) is not installed");
}

void tst_SimConsoleBoards::statusRepliesAtTheirOffsets()
{
    ConsoleBoardsRig rig;
    QVERIFY(rig.started);
    rig.boards.compModel().trip(ERR_ACTIVE_COMP_MAIN_AMP_ERR, "Main amp");
    {
        // Through the board's own line: the board compensates, trips and goes idle.
        ActiveCompController link;
        link.setTimeoutScale(10); // a loaded host may pause the simulated line
        QCOMPARE(link.setCompensating(true), ErrorCodeString());
        ActiveCompStatus status;
        QCOMPARE(link.getStatus(status), ErrorCodeString());
        QCOMPARE(status.lastErrCode, qint32(ERR_ACTIVE_COMP_MAIN_AMP_ERR));
    }
    rig.clock->advance(1234);

    const QJsonObject wire =
        runPython(QString::fromLatin1(kLine) + kStatuses, {rig.hardware.root.path("/dev/ttymxc0")}).object();
    QVERIFY(!wire.isEmpty());
    const ActiveCompStatus comp = rig.boards.compModel().status();
    QCOMPARE(wire.value("compLength").toInt(), 208);
    QCOMPARE(wire.value("compFlags").toArray(), QJsonArray({0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(wire.value("senseVolt").toArray(), floats(comp.senseVoltResults));
    QCOMPARE(wire.value("compCurr").toArray(), floats(comp.compCurrResults));
    QCOMPARE(wire.value("temperature1").toDouble(), double(comp.temperature1));
    QCOMPARE(wire.value("operatingMode").toInt(), 0);
    QCOMPARE(wire.value("tickCnt").toString(), QString("1234"));
    QCOMPARE(wire.value("boardRevLevel").toInt(), int(comp.boardRevLevel));
    QCOMPARE(wire.value("lastErrCode").toInt(), int(ERR_ACTIVE_COMP_MAIN_AMP_ERR));
    QCOMPARE(wire.value("errQueue").toArray().first().toInt(), int(ERR_ACTIVE_COMP_MAIN_AMP_ERR));
    QCOMPARE(wire.value("isOverheating").toInt(), 0);

    const ActiveBurdenStatus burden = rig.boards.burdenModel().status();
    QCOMPARE(wire.value("burdenLength").toInt(), 280);
    QCOMPARE(wire.value("configuredBurdenIndex").toInt(), int(burden.configuredBurdenIndex));
    QCOMPARE(wire.value("burdenMode").toInt(), int(burden.operatingMode));
    QCOMPARE(wire.value("temperatures").toArray(),
             QJsonArray({burden.temperature0, burden.temperature1, burden.temperature2, burden.temperature3}));
}

void tst_SimConsoleBoards::adc1BufferDecodesAlike()
{
    ConsoleBoardsRig rig;
    rig.boards.compModel().setCompensationCurrent(0.75);
    {
        ActiveCompController link;
        link.setTimeoutScale(10); // a loaded host may pause the simulated line
        QCOMPARE(link.setCompensating(true), ErrorCodeString());
    }
    // Asked of the serial worker in its thread, answered on the asker's.
    auto* scm = new SerialComm(SerialComm::Timings{0, 0, 10});
    BufferRequester requester;
    connect(&requester, &BufferRequester::getActiveCompADC1Buffer, scm, &SerialComm::aCompGetADC1Buffer);
    const YarloFixedConfig fixedConfig = ConsoleBoardsRig::fixedConfigFor(YarloModel::model_Boralt_A1X());
    QMetaObject::invokeMethod(scm, "onConfigsUpdated", Q_ARG(YarloConfig, YarloConfig()),
                              Q_ARG(YarloFixedConfig, fixedConfig));
    scm->startWorker(true);
    ErrorCodeString answer(-1, QString());
    ActiveCompAdcResultsBuffer decoded;
    QThread* answeredOn = nullptr;
    emit requester.getActiveCompADC1Buffer(ADC1_COMP_CURRENT, [&](ErrorCodeString err, ActiveCompAdcResultsBuffer b) {
        answer = err;
        decoded = b;
        answeredOn = QThread::currentThread();
    });
    QTRY_COMPARE(answer, ErrorCodeString());
    QCOMPARE(answeredOn, QThread::currentThread());
    destroyWorker(scm);

    const QJsonObject wire = runPython(QString::fromLatin1(kLine) + kAdc,
                                       {rig.hardware.root.path("/dev/ttymxc0"), QString::number(ADC1_COMP_CURRENT)})
                                 .object();
    QCOMPARE(wire.value("length").toInt(), ActiveCompAdcResultsBuffer::wireSize);
    const QJsonArray samples = wire.value("samples").toArray();
    QCOMPARE(samples.size(), ActiveCompAdcResultsBuffer::numSamples);
    for (int i = 0; i < samples.size(); ++i)
        QCOMPARE(samples.at(i).toInt(), int(decoded.adcBuffer[size_t(i)]));
    QCOMPARE(wire.value("results").toArray(), floats(decoded.adcResults));
    QCOMPARE(decoded.adcResults.acRms, 0.75f);
    // A compensation current of 0.75 A RMS swings about mid-scale by its peak.
    const auto [low, high] = std::minmax_element(decoded.adcBuffer.begin(), decoded.adcBuffer.end());
    const double peak = 0.75 * std::sqrt(2.0) * SimActiveCompCommands::adcCountsPerUnit;
    QVERIFY(std::fabs((*high - *low) / 2.0 - peak) <= 1.0);
}

void tst_SimConsoleBoards::comparatorStatusBody_data()
{
    QTest::addColumn<YarloStatus>("status");
    QTest::addColumn<bool>("tight");
    QTest::addColumn<QJsonObject>("fields"); // what the board must be told
    YarloStatus measuring;
    measuring.burdenLive.voltage = 1.25;
    measuring.burdenLive.current = 5.0;
    measuring.burdenLive.impedancePhase = 25.84;
    measuring.holdAndMeasureMode = YarloStatus::YRL_HAM_MEASURING;
    QTest::newRow("hold-and-measure, tight tolerance")
        << measuring << true
        << QJsonObject{{"voltageRms", 1.25}, {"currentRms", 5.0}, {"impedancePhase", 25.84}, {"isA1XA", false},
                       {"useTightTol", true}, {"isInDemagMode", false}, {"currentIsDetected", true},
                       {"stopAdjusting", true}};
    YarloStatus demag;
    demag.operatingMode = YarloStatus::YRL_MODE_DEMAG;
    demag.burdenLive.voltage = 0.02;
    demag.burdenLive.current = 0.027; // below 1.1 x the model's 0.025 A
    demag.burdenLive.impedancePhase = -12.5;
    QTest::newRow("demagnetising, little current")
        << demag << false
        << QJsonObject{{"voltageRms", 0.02}, {"currentRms", 0.027}, {"impedancePhase", -12.5}, {"isA1XA", false},
                       {"useTightTol", false}, {"isInDemagMode", true}, {"currentIsDetected", false},
                       {"stopAdjusting", false}};
}

void tst_SimConsoleBoards::comparatorStatusBody()
{
    QFETCH(YarloStatus, status);
    QFETCH(bool, tight);
    QFETCH(QJsonObject, fields);
    ConsoleBoardsRig rig;
    SerialComm scm(SerialComm::Timings{0, 0, 10});
    YarloPreferences prefs;
    prefs.useTightTolerance = tight;
    scm.onPrefsUpdated(prefs);
    scm.onConfigsUpdated(YarloConfig(), ConsoleBoardsRig::fixedConfigFor(YarloModel::model_Boralt_A1X()));
    for (int i = 0; i < 6; ++i)
        scm.onSystemStatusChange(YarloStatus());
    QCOMPARE(scm.activeBurdenRecord().state, SerialCommActiveBurdenStatus::MONITORING_STATE);
    rig.boards.burdenBoard().clearTraffic();
    scm.onSystemStatusChange(status);

    const auto sent = ConsoleBoardsRig::requests(rig.boards.burdenBoard(), ACTIVE_BURDEN_SEND_COMPARATOR_STATUS);
    QCOMPARE(sent.size(), 1);
    const QJsonArray expected =
        runPython(QString::fromLatin1(kComparator), {QString::fromUtf8(QJsonDocument(fields).toJson())}).array();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(sent.first().body.toHex(), expected.first().toString().toLatin1());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimConsoleBoards)
#include "tst_SimConsoleBoards.moc"
