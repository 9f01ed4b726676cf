/*
 * Drives the whole simulated bench through McController clients on its serial line, as the program
 * would, and compares the boards' answers with the bench's own view of charger, measurement and
 * load. A Rig sets the scenario, starts the bench and keeps one client per board address; the
 * tests send numbered commands to it and read status back. Two kinds of time run side by side: the
 * serial exchanges take real time, with time-outs, while travel, boot, load steps and line cycles
 * follow a SimClock that moves only when a test advances it. Further tests cover scenario files
 * and a separate Python peer.
 */
#include "sim/SimDromilBench.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Linux/drivers/serial/McController.h"
#include "Projects/Dornel5MainApp/Dornel5ChargeParameter.h"
#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/GfciMainApp/GfciStatus.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"
#include "Sim/SimClock.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDornel5Commands.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimMitmCommands.h"
#include "structs/ChargeParameter.h"

#include "helpers/DebianPython.h"
#include "helpers/ScratchRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

// The simulated charger tester's physics, seen as the serial peripheral
// worker sees it: through the real board client on the pty at 921600 baud.
class tst_SimDromilBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pilotFollowsTheVehicleSwitches_data();
    void pilotFollowsTheVehicleSwitches();
    void dutyCycleCarriesTheOffer_data();
    void dutyCycleCarriesTheOffer();
    void proximityFollowsThePlug_data();
    void proximityFollowsThePlug();
    void contactorPutsTheLineOnVa_data();
    void contactorPutsTheLineOnVa();
    void injectedFaultCurrent_data();
    void injectedFaultCurrent();
    void protectionTripsAtItsRating_data();
    void protectionTripsAtItsRating();
    void locksFollowAfterTheirTravel();
    void silentGfciBoardHoldsItsSwitchesUntilReset();
    void gfciResetReleasesWhatTheBoardDrives();
    void mitmButtonReleasedWhenTheCableRestarts_data();
    void mitmButtonReleasedWhenTheCableRestarts();
    void chademoSignalsAnswerThePermission_data();
    void chademoSignalsAnswerThePermission();
    void loadBoxDrawsItsCurrentAndTrimsAddTheShortfall_data();
    void loadBoxDrawsItsCurrentAndTrimsAddTheShortfall();
    void dcModesStepThroughTheirSubStates_data();
    void dcModesStepThroughTheirSubStates();
    void selfTestEndsWithItsCode_data();
    void selfTestEndsWithItsCode();
    void droppedBoxLogsItsCode();
    void peripheralSupplyAndBoot_data();
    void peripheralSupplyAndBoot();
    void boardsLeaveTheFactoryWith_data();
    void boardsLeaveTheFactoryWith();
    void silentBoardsAnswerNothing_data();
    void silentBoardsAnswerNothing();
    void narrowedFaultActsOnItsCommandOnly();
    void blocksAtByte236SurviveFlashing_data();
    void blocksAtByte236SurviveFlashing();
    void measurementOncePerLineCycle();
    void pythonPeerReadsTheBoards();
    void scenarioRefusesNamingTheKey_data();
    void scenarioRefusesNamingTheKey();
    void reloadKeepsTheBenchOnABadFile();
};

namespace {
// The clients take their rate from the bench, so the two ends of the line cannot drift apart.
constexpr qint32 kBaud = SimDromilBench::lineBaud;
// Generous: a loaded host may pause the simulated line.
constexpr qint32 kTimeoutMs = 2000;

// One bench under a scratch root on a virtual clock, and a client per board.
struct Rig
{
    // The scenario is in place before the bench starts, so the boards come up with it. Failures
    // are stored in scenarioError and started instead of being checked here, because a check that
    // fails in a constructor would not end the test function; the tests check started before they
    // go on.
    explicit Rig(const QJsonObject& scenarioJson = QJsonObject())
    {
        SimDromilScenario scenario;
        scenarioError = scenario.readJson(scenarioJson);
        bench.setScenario(scenario);
        started = bench.start().errorCode == ERR_NONE;
    }

    // Creates the client on first use and keeps it, so that time-outs a test changes stay in force
    // for later calls to the same address. Tests that shorten one to wait out a silent board must
    // restore it before they expect an answer again.
    McController& client(quint8 address)
    {
        auto& slot = clients[address];
        if (!slot) {
            slot = std::make_unique<McController>("/dev/ttymxc1", kBaud, 0, address);
            slot->setWarningsEnabled(false);
            // Gives all common commands the generous time-out, so that a busy host does not turn a
            // slow answer into a failure.
            for (int command = 0; command < MC_CMN_COMMAND_COUNT; ++command)
                slot->setCommandTimeout(MC_COMMANDS(command), kTimeoutMs);
        }
        return *slot;
    }

    // One own command of a board; the reply, if any, into `reply`.
    ErrorCodeString send(quint8 address, quint8 cmd0, quint8 cmd1 = 0, const QByteArray& body = QByteArray(),
                         QByteArray* reply = nullptr, int replyLength = 0)
    {
        // Holds at least one byte, even when no reply is wanted.
        QByteArray buffer(qMax(replyLength, 1), '\0');
        const ErrorCodeString result =
            client(address).sendRecievePacket(cmd0, cmd1, body.constData(), quint16(body.size()),
                                              reply ? buffer.data() : nullptr, reply ? replyLength : 0, kTimeoutMs, 1);
        // The reply is filled in whether or not the exchange succeeded; after a failure it may
        // hold just zeros, so callers must look at the returned error before they decode it.
        if (reply)
            *reply = buffer.left(replyLength);
        return result;
    }

    // Reads the status over the line with command 100. If the exchange fails, a default GfciStatus
    // is returned and the error is dropped, so a lost reply shows up as wrong values in the
    // caller's comparison.
    GfciStatus gfciStatus()
    {
        QByteArray bytes;
        GfciStatus status;
        const ErrorCodeString result = send(SimDromilBench::gfciAddress, 100, 0, QByteArray(), &bytes, GfciStatus::wireSize);
        if (result.errorCode == ERR_NONE)
            status.fromWire(bytes);
        return status;
    }

    ErrorCodeString setSwitches(const QByteArray& switches)
    {
        return send(SimDromilBench::gfciAddress, 101, 0, switches);
    }

    // The scenario file rewritten while the bench runs.
    void rescenario(const QJsonObject& json)
    {
        // Starts from a fresh scenario, not from the running one: keys left out of the JSON go
        // back to their defaults. Tests that change one thing must therefore pass the rest again.
        SimDromilScenario scenario;
        scenarioError = scenario.readJson(json);
        bench.setScenario(scenario);
    }

    // Derives the state from the levels and frequency the board reports, so it covers the path
    // over the line as well as the model.
    EVSE_CP_STATE pilotState()
    {
        const GfciStatus status = gfciStatus();
        return deriveEvseCpState(status.cpHighVoltage, status.cpLowVoltage, status.cpFrequency);
    }

    // Asks the bench directly and not the GFCI board, so it still works while that board is
    // silent.
    double va() const { return bench.measurement().chanAvg[SimDromilBench::VA].acRms; }

    ScratchRoot root; // first: outlives the line
    // Declared before the bench, which is constructed with it.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    SimDromilBench bench{clock};
    // Declared after the bench, so the clients are destroyed first, while the line they talk on
    // still exists.
    std::map<quint8, std::unique_ptr<McController>> clients;
    ErrorCodeString scenarioError;
    bool started = false;
};

// The switch bytes of command 101 for the vehicle's pilot states.
const QByteArray kStateA = QByteArray::fromHex("0000000000000000000000");
// Byte 3 switches in the 2.74 k resistor: it is the one byte by which this differs from state E,
// where no resistor is connected.
const QByteArray kStateB = QByteArray::fromHex("0101000100000000000000");
// State B plus byte 4, the 1.3 k resistor in parallel.
const QByteArray kStateC = QByteArray::fromHex("0101000101000000000000");
// State B plus byte 6, the 270 ohm resistor in parallel.
const QByteArray kStateD = QByteArray::fromHex("0101000100000100000000");
const QByteArray kStateE = QByteArray::fromHex("0101000000000000000000");

// An independent peer: pyserial on the pty at the line's baud rate, frames
// and the device data's checksum by crcmod, records read with struct at
// their documented offsets.
const char kPythonPeer[] = R"PY(
import json, struct, sys
import crcmod.predefined, serial

crc16 = crcmod.predefined.mkCrcFun('crc-ccitt-false')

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
    return body

def exchange(port, address, cmd0, cmd1=0, body=b'', reply=True):
    port.reset_input_buffer()
    port.write(frame(address, cmd0, cmd1, body))
    ack = read_frame(port)
    if struct.unpack('<i', ack[:4])[0] != 0:
        raise SystemExit('refused: %r' % ack)
    return read_frame(port) if reply else b''

port = serial.Serial(sys.argv[1], 921600, bytesize=8, parity='N', stopbits=1, timeout=2)
exchange(port, 16, 101, 0, bytes([1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0]), reply=False)
status = exchange(port, 16, 100)
pp, high, low, freq, duty = struct.unpack_from('<5f', status, 44)
data = exchange(port, 18, 3)
print(json.dumps({
    'statusLength': len(status),
    'pp': pp, 'high': high, 'low': low, 'frequency': freq, 'duty': duty,
    'dataLength': len(data),
    'checksumOk': struct.unpack_from('<H', data, 1022)[0] == crc16(data[:1022]),
    'mainApp': data[80:84].hex(),
    'calibrationRev': data[236:240].hex(),
    'calVoltage': struct.unpack_from('<f', data, 240)[0],
}))
)PY";

// Builds the body of command 104 with the fault switched on. The voltage is what the board is told
// the line has, which need not be the true one; injectedFaultCurrent() relies on the difference.
QByteArray faultParams(float voltage, float current)
{
    GfciGroundFaultParams params;
    params.isEnabled = true;
    params.voltage = voltage;
    params.current = current;
    return params.toWire();
}
}

void tst_SimDromilBench::initTestCase()
{
    // The firmware images the boards are flashed with live in the program's library: load it.
    QVERIFY(ChargeParameter().withDin70121);
}

// The levels fit a 12 V source behind 1 k and a diode drop of 0.7 V. For B: (12 - 0.7) x 2740 /
// 3740 + 0.7 = 8.98 V. With the diode bypassed the drop is gone and the negative half is loaded
// too: 12 x 2740 / 3740 = 8.79 V, on both sides of zero. In C, 2.74 k beside 1.3 k make about 882
// ohm, which gives 5.99 V.
void tst_SimDromilBench::pilotFollowsTheVehicleSwitches_data()
{
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<bool>("pwmOffered");
    QTest::addColumn<bool>("diodeBypassed");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("low");
    QTest::addColumn<int>("state");

    QTest::newRow("A: no vehicle, no PWM") << kStateA << true << false << 12.0 << 12.0 << int(EVSE_CP_STATE_A);
    QTest::newRow("B2: 2.74k through the diode") << kStateB << true << false << 8.98 << -12.0 << int(EVSE_CP_STATE_B2);
    QTest::newRow("B1: the charger offers nothing") << kStateB << false << false << 8.98 << 8.98 << int(EVSE_CP_STATE_B1);
    QTest::newRow("C: 1.3k beside it") << kStateC << true << false << 5.99 << -12.0 << int(EVSE_CP_STATE_C);
    QTest::newRow("D: 270 beside it") << kStateD << true << false << 2.93 << -12.0 << int(EVSE_CP_STATE_D);
    QTest::newRow("E: connected without a resistor") << kStateE << true << false << 0.0 << 0.0 << int(EVSE_CP_STATE_E);
    QTest::newRow("B2 with the diode bypassed") << kStateB << true << true << 8.79 << -8.79 << int(EVSE_CP_STATE_B2_DF);
}

void tst_SimDromilBench::pilotFollowsTheVehicleSwitches()
{
    QFETCH(QByteArray, switches);
    QFETCH(bool, pwmOffered);
    QFETCH(bool, diodeBypassed);
    QFETCH(double, high);
    QFETCH(double, low);
    QFETCH(int, state);

    Rig rig({{"pwmOffered", pwmOffered}, {"offerAmps", 32}});
    QVERIFY(rig.started);
    // Command 110 carries its flag in the second command byte and has no body. It is sent in both
    // cases, so the rows without bypass also prove that 0 leaves the diode in place.
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 110, diodeBypassed ? 1 : 0), ErrorCodeString());
    QCOMPARE(rig.setSwitches(switches), ErrorCodeString());
    const GfciStatus status = rig.gfciStatus();

    // The expected levels are rounded to two decimals, and 0.02 V leaves room for that.
    QVERIFY2(qAbs(status.cpHighVoltage - high) < 0.02, qPrintable(QString::number(status.cpHighVoltage)));
    QVERIFY2(qAbs(status.cpLowVoltage - low) < 0.02, qPrintable(QString::number(status.cpLowVoltage)));
    QCOMPARE(int(deriveEvseCpState(status.cpHighVoltage, status.cpLowVoltage, status.cpFrequency)), state);
    // The status must return the switches byte for byte as they were sent.
    QCOMPARE(status.targetProx.toWire(), switches);
    // A steady pilot has no duty cycle to decode, so the offer is checked only in rows with PWM.
    // 32 A travel as 53.3 % and must come back as 32 after rounding.
    if (status.cpFrequency > 0)
        QCOMPARE(qRound(deriveEvseMaxCurrentFromCpLine(status.cpDutyCycle)), 32);
}

// J1772 has two ranges: 0.6 A per percent up to 85 %, and (duty - 64) x 2.5 A above it. 53 A need
// 53 / 2.5 + 64 = 85.2 % and 80 A need 96 %. 52 A would need 84.8 %, which a vehicle reads by the
// lower range, so the charger has to fall back to 85 %, or 51 A. 52.5 A land exactly on 85 % and
// decode as 51 A as well.
void tst_SimDromilBench::dutyCycleCarriesTheOffer_data()
{
    QTest::addColumn<double>("offer");
    QTest::addColumn<double>("decoded");

    QTest::newRow("6 A") << 6.0 << 6.0;
    QTest::newRow("32 A") << 32.0 << 32.0;
    QTest::newRow("51 A, top of the low range") << 51.0 << 51.0;
    QTest::newRow("52 A, not expressible") << 52.0 << 51.0;
    QTest::newRow("52.5 A, 85 % is the low range's") << 52.5 << 51.0;
    QTest::newRow("53 A") << 53.0 << 53.0;
    QTest::newRow("80 A") << 80.0 << 80.0;
}

void tst_SimDromilBench::dutyCycleCarriesTheOffer()
{
    QFETCH(double, offer);
    QFETCH(double, decoded);

    // The model is used alone, without bench or line, so the duty cycle is compared in double
    // precision before any conversion to the status record's floats.
    SimChargerModel charger;
    SimChargerModel::Settings settings;
    settings.offerAmps = offer;
    charger.setSettings(settings);
    GfciProxStruct vehicle;
    vehicle.fromWire(kStateB);
    charger.setSwitches(vehicle);
    const SimChargerModel::Pilot pilot = charger.pilot();
    QCOMPARE(pilot.frequency, 1000.0);
    QCOMPARE(deriveEvseMaxCurrentFromCpLine(pilot.dutyCycle), decoded);
}

// The button can be pressed in two ways, by the scenario's plug or by the MITM cable's simulation,
// and the proximity voltage must read the same for both.
void tst_SimDromilBench::proximityFollowsThePlug_data()
{
    QTest::addColumn<QString>("plug");
    QTest::addColumn<bool>("buttonSimulated");
    QTest::addColumn<int>("status");

    QTest::newRow("plugged") << "plugged" << false << int(EVSE_PROX_CONNECTED);
    QTest::newRow("unplugged") << "unplugged" << false << int(EVSE_PROX_NOT_CONNECTED);
    QTest::newRow("button pressed") << "buttonPressed" << false << int(EVSE_PROX_BUTTON_PRESSED);
    QTest::newRow("the MITM cable presses it") << "plugged" << true << int(EVSE_PROX_BUTTON_PRESSED);
}

void tst_SimDromilBench::proximityFollowsThePlug()
{
    QFETCH(QString, plug);
    QFETCH(bool, buttonSimulated);
    QFETCH(int, status);

    Rig rig({{"plug", plug}, {"peripheral", "MITM"}});
    QVERIFY(rig.started);
    // Goes to the MITM board, while the result is read from the GFCI board: the two meet in the
    // simulated plug.
    QCOMPARE(rig.send(SimDromilBench::mitmAddress, 103, buttonSimulated ? 1 : 0), ErrorCodeString());
    QCOMPARE(int(deriveEvseProxStatus(rig.gfciStatus().ppVoltage)), status);
}

// Power needs state C or D and a plug that is in. The last row has the switches of C but no plug,
// and stays dead.
void tst_SimDromilBench::contactorPutsTheLineOnVa_data()
{
    QTest::addColumn<QString>("plug");
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<double>("va");

    QTest::newRow("C") << "plugged" << kStateC << 230.0;
    QTest::newRow("D") << "plugged" << kStateD << 230.0;
    QTest::newRow("B") << "plugged" << kStateB << 0.0;
    QTest::newRow("A") << "plugged" << kStateA << 0.0;
    QTest::newRow("C unplugged") << "unplugged" << kStateC << 0.0;
}

void tst_SimDromilBench::contactorPutsTheLineOnVa()
{
    QFETCH(QString, plug);
    QFETCH(QByteArray, switches);
    QFETCH(double, va);

    Rig rig({{"plug", plug}, {"lineVoltage", 230}});
    QVERIFY(rig.started);
    QCOMPARE(rig.setSwitches(switches), ErrorCodeString());
    // The results are read from the bench, and the instantaneous and the averaged value must
    // agree, since nothing changes between the switch command and the reading.
    const MetTdResults results = rig.bench.measurement();
    QCOMPARE(results.chanInst.size(), SimDromilBench::numChannels);
    QCOMPARE(results.chanInst[SimDromilBench::VA].acRms, va);
    QCOMPARE(results.chanAvg[SimDromilBench::VA].acRms, va);
}

// The board picks its fault path for the voltage it is told, so the true current is set x line /
// told x (1 + gain error). Told 120 V on a 240 V line, 5 mA become 0.005 x 240 / 120 = 10 mA. A
// gain 10 % low is made good by telling 216 V: 0.005 x 240 / 216 x 0.9 = 5 mA.
void tst_SimDromilBench::injectedFaultCurrent_data()
{
    QTest::addColumn<double>("lineVoltage");
    QTest::addColumn<float>("toldVoltage");
    QTest::addColumn<float>("setCurrent");
    QTest::addColumn<double>("gainError");
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<double>("measured");

    QTest::newRow("told the true voltage") << 240.0 << 240.0f << 0.005f << 0.0 << kStateC << 0.005;
    QTest::newRow("told half the voltage") << 240.0 << 120.0f << 0.005f << 0.0 << kStateC << 0.010;
    QTest::newRow("gain 10 % low") << 240.0 << 240.0f << 0.005f << -0.1 << kStateC << 0.0045;
    QTest::newRow("gain 10 % low, told 10 % low") << 240.0 << 216.0f << 0.005f << -0.1 << kStateC << 0.005;
    QTest::newRow("no line in state B") << 240.0 << 240.0f << 0.005f << 0.0 << kStateB << 0.0;
}

void tst_SimDromilBench::injectedFaultCurrent()
{
    QFETCH(double, lineVoltage);
    QFETCH(float, toldVoltage);
    QFETCH(float, setCurrent);
    QFETCH(double, gainError);
    QFETCH(QByteArray, switches);
    QFETCH(double, measured);

    // The rating of 20 mA lies above the largest current of the rows, 10 mA, so the charger does
    // not trip and remove the line that drives the fault.
    Rig rig({{"lineVoltage", lineVoltage}, {"gfciGainError", gainError}, {"gfRatingAmps", 0.02}});
    QVERIFY(rig.started);
    QCOMPARE(rig.setSwitches(switches), ErrorCodeString());
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 104, 0, faultParams(toldVoltage, setCurrent)), ErrorCodeString());
    const GfciStatus status = rig.gfciStatus();
    const double expected = double(setCurrent) * lineVoltage / double(toldVoltage) * (1 + gainError);
    QVERIFY2(qAbs(status.measuredGfAmps - measured) < 1e-6, qPrintable(QString::number(status.measuredGfAmps)));
    // In state B there is no line and the measured current is 0, which the formula does not know
    // about, so it is compared only where current flows.
    if (measured > 0)
        QVERIFY(qAbs(status.measuredGfAmps - expected) < 1e-6);
    // The target must be reported as it was set, not as corrected by gain or line voltage.
    QCOMPARE(status.targetGf.current, setCurrent);
}

// A trip is expected from the rating of 11 mA upwards, the rating included. In the corrected row
// the board is told 240 x 0.9 = 216 V against a gain 10 % low, so 0.011 x 240 / 216 x 0.9 is again
// 11 mA but has been through several roundings; it must trip all the same.
void tst_SimDromilBench::protectionTripsAtItsRating_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<double>("gainError");
    QTest::addColumn<float>("toldVoltage");
    QTest::addColumn<float>("current");
    QTest::addColumn<bool>("live");

    // 11 mA in single precision is a hair under 0.011.
    QTest::newRow("below the rating") << QStringList() << 0.0 << 240.0f << 0.0109f << true;
    QTest::newRow("at the rating") << QStringList() << 0.0 << 240.0f << 0.011f << false;
    QTest::newRow("above the rating") << QStringList() << 0.0 << 240.0f << 0.035f << false;
    // The ground-fault test's voltage correction in single precision.
    QTest::newRow("at the rating, gain 10 % low, corrected")
        << QStringList() << -0.1 << float(240 * double(0.0045f / 0.005f)) << 0.011f << false;
    QTest::newRow("a charger that never trips") << QStringList{"chargerNeverTrips"} << 0.0 << 240.0f << 0.035f << true;
}

void tst_SimDromilBench::protectionTripsAtItsRating()
{
    QFETCH(QStringList, faults);
    QFETCH(double, gainError);
    QFETCH(float, toldVoltage);
    QFETCH(float, current);
    QFETCH(bool, live);

    Rig rig({{"gfRatingAmps", 0.011}, {"lineVoltage", 240}, {"gfciGainError", gainError},
             {"faults", QJsonArray::fromStringList(faults)}});
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    // The line has to be live before the fault is switched on, as there is no current to trip on
    // without it.
    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 104, 0, faultParams(toldVoltage, current)), ErrorCodeString());

    const GfciStatus status = rig.gfciStatus();
    QCOMPARE(rig.bench.measurement().chanInst[SimDromilBench::VA].acRms, live ? 240.0 : 0.0);
    // After a trip the line is gone and with it the fault current, so the reading falls below 1
    // mA. A charger that stays on keeps showing the injected current.
    QCOMPARE(status.measuredGfAmps > 0.001f, live);
    QCOMPARE(rig.bench.charger().tripped(), !live);

    // Switching the fault off does not close the line again; a new session does.
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 104, 0, GfciGroundFaultParams().toWire()), ErrorCodeString());
    QCOMPARE(rig.bench.charger().contactorClosed(), live);
    // The fault is already off at this point; otherwise the new session would trip again. Going
    // back to B ends the old session, and the next C closes the contactor.
    QCOMPARE(rig.setSwitches(kStateB), ErrorCodeString());
    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QVERIFY(rig.bench.charger().contactorClosed());
}

// The second command byte selects the lock, 0 being CCS1, and the one-byte body says lock or
// unlock. The reported state must change exactly when the 300 ms are over: not at 299 ms, but 1 ms
// later.
void tst_SimDromilBench::locksFollowAfterTheirTravel()
{
    Rig rig({{"lockTravelMs", 300}});
    QVERIFY(rig.started);
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 103, 0, QByteArray(1, '\1')), ErrorCodeString());
    QVERIFY(!rig.gfciStatus().ccs1Locked);
    rig.clock->advance(299);
    QVERIFY(!rig.gfciStatus().ccs1Locked);
    rig.clock->advance(1);
    GfciStatus status = rig.gfciStatus();
    QVERIFY(status.ccs1Locked);
    // The other two locks share the command and must not have moved.
    QVERIFY(!status.ccs2Locked);
    QVERIFY(!status.teslaLocked);

    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 103, 0, QByteArray(1, '\0')), ErrorCodeString());
    // Unlocking takes the same travel, so the lock still reads as closed right after the command.
    QVERIFY(rig.gfciStatus().ccs1Locked);
    rig.clock->advance(300);
    QVERIFY(!rig.gfciStatus().ccs1Locked);
    // An actuator the board does not have, and a body of the wrong length.
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 103, 3, QByteArray(1, '\1')).errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 103, 0).errorCode, qint32(ERR_BPP_EXPECTED_LENGTH));
}

// Brings the board into state C with a fault current of 8 mA, silences it by a change of scenario,
// lets it answer again and then resets it. The current stays below the 20 mA rating, so an open
// contactor later can be put down to the reset and not to a trip.
void tst_SimDromilBench::silentGfciBoardHoldsItsSwitchesUntilReset()
{
    // A board that lost its link keeps driving what it was last told; the
    // reset that the worker sends once it answers again releases it.
    const QJsonObject site{{"lineVoltage", 240}, {"gfRatingAmps", 0.02}};
    Rig rig(site);
    QVERIFY(rig.started);
    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 104, 0, faultParams(240.0f, 0.008f)), ErrorCodeString());
    QCOMPARE(rig.pilotState(), EVSE_CP_STATE_C);

    QJsonObject silent = site;
    silent.insert("faults", QJsonArray{"gfciSilent"});
    // The silent scenario is a copy of the site's with the fault added, so line voltage and rating
    // do not change along with it.
    rig.rescenario(silent);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    McController& gfci = rig.client(SimDromilBench::gfciAddress);
    // No answer is expected, so the time-out is cut to 100 ms to keep the test short. It is raised
    // again before the board is expected to reply.
    gfci.setCommandTimeout(MC_CMN_COM_CHECK, 100);
    QVERIFY(gfci.MC_ComCheck().errorCode != ERR_NONE);
    // The board cannot be asked now, so line and fault current are read from the bench. Both must
    // be as they were before the silence.
    QCOMPARE(rig.va(), 240.0);
    QVERIFY(qAbs(rig.bench.charger().faultCurrent() - 0.008) < 1e-6);

    rig.rescenario(site);
    gfci.setCommandTimeout(MC_CMN_COM_CHECK, kTimeoutMs);
    QCOMPARE(gfci.MC_ComCheck(), ErrorCodeString());
    // Answering again does not change the outputs by itself: the vehicle is still in C and the
    // line still live until the reset arrives.
    QCOMPARE(rig.pilotState(), EVSE_CP_STATE_C);
    QCOMPARE(rig.va(), 240.0);

    QCOMPARE(gfci.MC_SystemReset(), ErrorCodeString());
    QCOMPARE(rig.pilotState(), EVSE_CP_STATE_A);
    QVERIFY(!rig.bench.charger().contactorClosed());
    QCOMPARE(rig.va(), 0.0);
    const GfciStatus status = rig.gfciStatus();
    // Compared with default records, so any switch or fault setting that outlives the reset is
    // noticed, not only the ones set above.
    QCOMPARE(status.targetProx, GfciProxStruct());
    QCOMPARE(status.targetGf, GfciGroundFaultParams());
    QCOMPARE(status.measuredGfAmps, 0.0f);
    QCOMPARE(rig.bench.charger().faultCurrent(), 0.0);
    // It runs its main application again: its own commands are answered.
    QCOMPARE(rig.setSwitches(kStateB), ErrorCodeString());
    QCOMPARE(rig.pilotState(), EVSE_CP_STATE_B2);
}

// Switches on what the board can drive beyond pilot and fault, confirms part of it in the bench,
// resets the board and checks what was let go and what was not.
void tst_SimDromilBench::gfciResetReleasesWhatTheBoardDrives()
{
    // No boot time and no lock travel, so that the supply, the cable and the lock take effect
    // without moving the clock.
    Rig rig({{"peripheral", "MITM"}, {"peripheralBootMs", 0}, {"chademoPlugged", true}, {"chademoStarted", true},
             {"lockTravelMs", 0}});
    QVERIFY(rig.started);
    const quint8 gfci = SimDromilBench::gfciAddress;
    QCOMPARE(rig.send(gfci, 110, 1), ErrorCodeString());  // diode bypassed
    QCOMPARE(rig.send(gfci, 106, 1), ErrorCodeString());  // CAN relay
    QCOMPARE(rig.send(gfci, 109, 1), ErrorCodeString());  // Tesla AC
    QCOMPARE(rig.send(gfci, 111, 1), ErrorCodeString());  // charge permission
    QCOMPARE(rig.send(gfci, 108, 1), ErrorCodeString());  // a MITM mode: the vehicle on the cable
    QCOMPARE(rig.send(gfci, 103, 0, QByteArray(1, '\1')), ErrorCodeString());
    QCOMPARE(rig.send(gfci, 102, 0), ErrorCodeString());  // the peripheral's supply off
    // Confirms that the commands did act. Without this, the checks after the reset could pass on a
    // bench that had ignored them.
    QVERIFY(rig.bench.charger().vehicleOnCable());
    QVERIFY(!rig.bench.mitm().isAwake());

    QCOMPARE(rig.client(gfci).MC_SystemReset(), ErrorCodeString());
    const GfciStatus status = rig.gfciStatus();
    QVERIFY(!status.diodeBypassEnabled);
    QVERIFY(!status.canRlyEnabled);
    QVERIFY(!status.teslaAcEnabled);
    QVERIFY(!status.chargeSeqSignal2);
    QCOMPARE(status.gfciMode, quint32(0));
    QVERIFY(!rig.bench.charger().vehicleOnCable());
    // As at power-up the peripheral is supplied; a latch stays where it stands.
    QVERIFY(status.dornelEnabled);
    QVERIFY(rig.bench.mitm().isAwake());
    QVERIFY(status.ccs1Locked);
}

// The simulated button press lives in the cable, so it must end by either way of restarting it:
// its own reset command, or the GFCI board taking its supply away.
void tst_SimDromilBench::mitmButtonReleasedWhenTheCableRestarts_data()
{
    QTest::addColumn<bool>("powerCycled"); // else reset

    QTest::newRow("reset") << false;
    QTest::newRow("supply off and on") << true;
}

void tst_SimDromilBench::mitmButtonReleasedWhenTheCableRestarts()
{
    QFETCH(bool, powerCycled);

    Rig rig({{"peripheral", "MITM"}, {"plug", "plugged"}});
    QVERIFY(rig.started);
    QCOMPARE(rig.send(SimDromilBench::mitmAddress, 103, 1), ErrorCodeString());
    // The press has to be visible at the GFCI board first, or its absence after the restart would
    // prove nothing.
    QCOMPARE(int(deriveEvseProxStatus(rig.gfciStatus().ppVoltage)), int(EVSE_PROX_BUTTON_PRESSED));
    if (powerCycled) {
        // Command 102 goes to the GFCI board, which switches the supply of the peripheral: 0 is
        // off and 1 is on.
        QCOMPARE(rig.send(SimDromilBench::gfciAddress, 102, 0), ErrorCodeString());
        QCOMPARE(rig.send(SimDromilBench::gfciAddress, 102, 1), ErrorCodeString());
    } else {
        QCOMPARE(rig.client(SimDromilBench::mitmAddress).MC_SystemReset(), ErrorCodeString());
    }
    QCOMPARE(int(deriveEvseProxStatus(rig.gfciStatus().ppVoltage)), int(EVSE_PROX_CONNECTED));
    // Read from the bench and not over the line, so the check does not depend on the cable having
    // finished its boot.
    QVERIFY(!rig.bench.mitm().status().btnSimEnabled);
}

// The three signals build on one another: nothing is shown without the plug, the first sequence
// signal needs plug and start, and the second also needs the permission. Permission without a
// start, as in the second row, gives only the connector signal.
void tst_SimDromilBench::chademoSignalsAnswerThePermission_data()
{
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<QVector<bool>>("expected"); // connector, sequence 1, sequence 2

    QTest::newRow("unplugged") << false << true << true << QVector<bool>{false, false, false};
    QTest::newRow("plugged") << true << false << true << QVector<bool>{true, false, false};
    QTest::newRow("started") << true << true << false << QVector<bool>{true, true, false};
    QTest::newRow("permitted") << true << true << true << QVector<bool>{true, true, true};
}

void tst_SimDromilBench::chademoSignalsAnswerThePermission()
{
    QFETCH(bool, plugged);
    QFETCH(bool, started);
    QFETCH(bool, permitted);
    QFETCH(QVector<bool>, expected);

    Rig rig({{"chademoPlugged", plugged}, {"chademoStarted", started}});
    QVERIFY(rig.started);
    // Command 111 carries the permission in its second byte; the plug and the start come from the
    // scenario, as they belong to the charger's side.
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 111, permitted ? 1 : 0), ErrorCodeString());
    const GfciStatus status = rig.gfciStatus();
    QCOMPARE((QVector<bool>{status.chademoConnProx, status.chargeSeqSignal1, status.chargeSeqSignal2}), expected);
}

// The box draws its target times (1 + error), and each trim adds the remaining shortfall to the
// target. With 5 % short: 16 A gives 15.2, the trim of 0.8 makes the target 16.8 and the current
// 15.96, the next 0.04 gives 15.998. Each round leaves a twentieth of the error before it. A box
// that draws too much gets negative trims.
void tst_SimDromilBench::loadBoxDrawsItsCurrentAndTrimsAddTheShortfall_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<double>("currentError");

    QTest::newRow("Dornel7, 5 % short") << "Dornel7" << -0.05;
    QTest::newRow("Dornel7, 3 % over") << "Dornel7" << 0.03;
    QTest::newRow("Dornel5, 5 % short") << "Dornel5" << -0.05;
}

void tst_SimDromilBench::loadBoxDrawsItsCurrentAndTrimsAddTheShortfall()
{
    QFETCH(QString, peripheral);
    QFETCH(double, currentError);

    Rig rig({{"peripheral", peripheral}, {"loadCurrentError", currentError}, {"lineVoltage", 240}});
    QVERIFY(rig.started);
    const bool dornel7 = peripheral == "Dornel7";
    const quint8 address = dornel7 ? SimDromilBench::dornel7Address : SimDromilBench::dornel5Address;
    // The two boxes have different numbers for the trim command, while 103 sets the AC point on
    // both.
    const quint8 adjust = dornel7 ? 105 : 107;
    // The Dornel5 record has one more value before the voltage, which is 0 for AC here.
    auto point = [&](float amps) {
        return dornel7 ? Dornel7ChargeParameter(DORNEL7_MODE_AC_SINGLE_PHASE, 240, amps).toWire()
                       : Dornel5ChargeParameter(DORNEL5_MODE_AC_SINGLE_PHASE, 0, 240, amps).toWire();
    };
    auto ia = [&] { return rig.bench.measurement().chanInst[SimDromilBench::IA].acRms; };

    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QCOMPARE(rig.send(address, 103, 0, point(16)), ErrorCodeString());
    QCOMPARE(ia(), 0.0); // the load relay is not yet closed
    // Three steps bring the box to the point where its relay is closed and it draws the set
    // current.
    rig.clock->advance(3 * SimLoadBox::stepMs);
    const double first = ia();
    QVERIFY2(qAbs(first - 16 * (1 + currentError)) < 1e-4, qPrintable(QString::number(first)));

    // Each trim adds what the box is short of.
    double target = 16;
    for (int trim = 0; trim < 3; ++trim) {
        // Sent in single precision, so the sum kept in target adds the rounded value, as the box
        // receives it. A trim acts without a step of the clock.
        const float shortfall = float(16 - ia());
        QCOMPARE(rig.send(address, adjust, 0, point(shortfall)), ErrorCodeString());
        target += double(shortfall);
        QVERIFY(qAbs(ia() - target * (1 + currentError)) < 1e-3);
    }
    // After three trims the error is down from 5 % to a few millionths; the limit of 0.02 % leaves
    // room for single precision.
    QVERIFY2(qAbs(ia() - 16) / 16 < 0.0002, qPrintable(QString::number(ia())));

    // No line, no current.
    QCOMPARE(rig.setSwitches(kStateB), ErrorCodeString());
    QCOMPARE(ia(), 0.0);
    // A point out of the box's range is refused; a trim outside AC mode too.
    QCOMPARE(rig.send(address, 103, 0, point(500)).errorCode, qint32(ERR_BAD_DATA));
    // After command 101 the box is no longer in AC mode, so a trim like those accepted above is
    // now refused with 20108.
    QCOMPARE(rig.send(address, 101), ErrorCodeString());
    QCOMPARE(rig.send(address, adjust, 0, point(1)).errorCode, qint32(20108));
}

// The boxes wait at different places. The Dornel7 stops before its steady state and enters it on
// command 106, drawing current already while it waits. The Dornel5 reaches its steady state by
// itself, and 106 ends the charge there. The sub-states count up from 0, which the test uses to
// predict them step by step.
void tst_SimDromilBench::dcModesStepThroughTheirSubStates_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<int>("waitsAt");  // the sub-state it stays in until 106
    QTest::addColumn<int>("loadFrom"); // the sub-state from which it draws
    QTest::addColumn<int>("after106");

    QTest::newRow("Dornel7 400 V") << "Dornel7" << 104
                                   << Dornel7ChargeParameter(DORNEL7_MODE_DC_400V, 400, 25).toWire()
                                   << int(DORNEL7_STATE_DC_400V_ENABLE_AC_DC_PWR_SUPPLY)
                                   << int(DORNEL7_STATE_DC_400V_ENABLE_LOAD_RLY)
                                   << int(DORNEL7_STATE_DC_400V_STEADY_STATE);
    QTest::newRow("Dornel5 400 V") << "Dornel5" << 104
                                   << Dornel5ChargeParameter(DORNEL5_MODE_DC_400V, 350, 400, 25).toWire()
                                   << int(DORNEL5_STATE_DC_STEADY_STATE) << int(DORNEL5_STATE_DC_RAMPING_UP)
                                   << int(DORNEL5_STATE_DC_POST_CHARGE);
    QTest::newRow("Dornel5 800 V") << "Dornel5" << 105
                                   << Dornel5ChargeParameter(DORNEL5_MODE_DC_800V, 750, 800, 25).toWire()
                                   << int(DORNEL5_STATE_DC_STEADY_STATE) << int(DORNEL5_STATE_DC_RAMPING_UP)
                                   << int(DORNEL5_STATE_DC_POST_CHARGE);
}

void tst_SimDromilBench::dcModesStepThroughTheirSubStates()
{
    QFETCH(QString, peripheral);
    QFETCH(int, command);
    QFETCH(QByteArray, point);
    QFETCH(int, waitsAt);
    QFETCH(int, loadFrom);
    QFETCH(int, after106);

    // The scenario's 400 V hold for the 800 V row as well, so the measured voltage is the
    // charger's and not the set point.
    Rig rig({{"peripheral", peripheral}, {"dcVoltage", 400}, {"loadCurrentError", 0.02}});
    QVERIFY(rig.started);
    const bool dornel7 = peripheral == "Dornel7";
    const quint8 address = dornel7 ? SimDromilBench::dornel7Address : SimDromilBench::dornel5Address;
    auto subState = [&] {
        return dornel7 ? int(rig.bench.dornel7().status().subState) : int(rig.bench.dornel5().status().subState);
    };
    auto mode = [&] {
        return dornel7 ? int(rig.bench.dornel7().status().dornel7Mode) : int(rig.bench.dornel5().status().dornel5Mode);
    };
    auto id = [&] { return rig.bench.measurement().chanAvg[SimDromilBench::ID].dc; };

    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QCOMPARE(rig.send(address, quint8(command), 0, point), ErrorCodeString());
    // Kept for the comparison after 106, which must change the sub-state but not yet the mode.
    const int dcMode = mode();
    // Too early for the DC command.
    QCOMPARE(rig.send(address, 106).errorCode, qint32(20108));
    // Goes two steps further than the waiting sub-state, to show that the box really stays there
    // and does not move on by time. At each step the DC current must be present exactly from
    // loadFrom on.
    for (int expected = 0; expected <= waitsAt + 2; ++expected) {
        QCOMPARE(subState(), qMin(expected, waitsAt));
        QCOMPARE(id() > 0, expected >= loadFrom);
        rig.clock->advance(SimLoadBox::stepMs);
    }
    // The set 25 A with the box's error of 2 % make 25.5 A; DC is not trimmed in this test.
    QVERIFY(qAbs(id() - 25 * 1.02) < 1e-4);
    QCOMPARE(rig.bench.measurement().chanAvg[SimDromilBench::VD].dc, 400.0);

    QCOMPARE(rig.send(address, 106), ErrorCodeString());
    QCOMPARE(subState(), after106);
    QCOMPARE(mode(), dcMode);
    // One second is enough for the Dornel5 to finish its post-charge.
    rig.clock->advance(1000);
    // The Dornel5's post-charge ends in idle; the Dornel7 stays in its steady state.
    QCOMPARE(mode(), dornel7 ? dcMode : int(DORNEL5_MODE_IDLE));
}

// A scenario can name the code the self-test ends with. The fault gives 20219 without a code being
// named, and without either the test passes with 0.
void tst_SimDromilBench::selfTestEndsWithItsCode_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<qint32>("code");

    QTest::newRow("passes") << QJsonObject() << 0;
    QTest::newRow("scenario's code") << QJsonObject{{"selfTestErrCode", 20215}} << 20215;
    QTest::newRow("fault") << QJsonObject{{"faults", QJsonArray{"selfTestFails"}}} << 20219;
}

void tst_SimDromilBench::selfTestEndsWithItsCode()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(qint32, code);

    Rig rig(scenario);
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    QCOMPARE(rig.send(SimDromilBench::dornel7Address, 102), ErrorCodeString());
    // Fetches the status over the line anew at each call; a failed exchange gives a default
    // Dornel7Status.
    auto status = [&] {
        QByteArray bytes;
        Dornel7Status read;
        if (rig.send(SimDromilBench::dornel7Address, 100, 0, QByteArray(), &bytes, Dornel7Status::wireSize).errorCode
            == ERR_NONE)
            read.fromWire(bytes);
        return read;
    };
    // The clock has not moved since the start command, so the box is still testing. Advancing it
    // by selfTestMs takes it to the end.
    QCOMPARE(status().dornel7Mode, quint8(DORNEL7_MODE_SELF_TEST));
    rig.clock->advance(SimLoadBox::selfTestMs);
    const Dornel7Status done = status();
    QCOMPARE(done.dornel7Mode, quint8(DORNEL7_MODE_IDLE));
    QCOMPARE(done.selfTestErrCode, code);
    // The code of the self-test goes into its own field and must not appear as the last error too.
    QCOMPARE(done.lastErrCode, 0);
}

// The fault lets the box start and run for one step, then drops it to idle at the second. The drop
// shows in the mode and in the missing current, while lastErrCode is expected to be 0.
void tst_SimDromilBench::droppedBoxLogsItsCode()
{
    Rig rig({{"faults", QJsonArray{"loadBoxDropsToIdle"}}, {"dcVoltage", 400}});
    QVERIFY(rig.started);
    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());
    QCOMPARE(rig.send(SimDromilBench::dornel7Address, 104, 0,
                      Dornel7ChargeParameter(DORNEL7_MODE_DC_400V, 400, 25).toWire()),
             ErrorCodeString());
    rig.clock->advance(SimLoadBox::stepMs);
    QVERIFY(rig.bench.dornel7().status().dornel7Mode == DORNEL7_MODE_DC_400V);
    rig.clock->advance(SimLoadBox::stepMs);
    const Dornel7Status dropped = rig.bench.dornel7().status();
    QCOMPARE(dropped.dornel7Mode, quint8(DORNEL7_MODE_IDLE));
    QCOMPARE(dropped.lastErrCode, 0);
    QCOMPARE(rig.bench.measurement().chanAvg[SimDromilBench::ID].dc, 0.0);
}

// The supply is switched by the GFCI board for whichever peripheral is fitted, so the same
// sequence must hold for all three.
void tst_SimDromilBench::peripheralSupplyAndBoot_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<int>("address");

    QTest::newRow("Dornel7") << "Dornel7" << int(SimDromilBench::dornel7Address);
    QTest::newRow("Dornel5") << "Dornel5" << int(SimDromilBench::dornel5Address);
    QTest::newRow("MITM") << "MITM" << int(SimDromilBench::mitmAddress);
}

void tst_SimDromilBench::peripheralSupplyAndBoot()
{
    QFETCH(QString, peripheral);
    QFETCH(int, address);

    Rig rig({{"peripheral", peripheral}, {"peripheralBootMs", 1000}});
    QVERIFY(rig.started);
    McController& client = rig.client(quint8(address));
    // Silence is awaited briefly; an answer as long as a loaded host needs.
    auto answers = [&](bool expected) {
        client.setCommandTimeout(MC_CMN_COM_CHECK, expected ? kTimeoutMs : 100);
        return client.MC_ComCheck().errorCode == ERR_NONE;
    };
    QVERIFY(rig.gfciStatus().dornelEnabled); // on from power-up
    QVERIFY(answers(true));
    // Puts the Dornel7 into its self-test, so that there is something for the power cut to wipe
    // out at the end.
    if (address == SimDromilBench::dornel7Address) {
        QCOMPARE(rig.send(quint8(address), 102), ErrorCodeString());
        QCOMPARE(rig.bench.dornel7().status().dornel7Mode, quint8(DORNEL7_MODE_SELF_TEST));
    }

    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 102, 0), ErrorCodeString());
    QVERIFY(!rig.gfciStatus().dornelEnabled);
    QVERIFY(!answers(false));
    // The time without supply must not count as boot time: after these 200 ms the board still
    // needs the full 1000 ms, silent at 999 and answering 1 ms later.
    rig.clock->advance(200);
    QCOMPARE(rig.send(SimDromilBench::gfciAddress, 102, 1), ErrorCodeString());
    rig.clock->advance(999);
    QVERIFY(!answers(false)); // still booting
    rig.clock->advance(1);
    QVERIFY(answers(true));
    // The box lost what it was doing with its supply.
    if (address == SimDromilBench::dornel7Address)
        QCOMPARE(rig.bench.dornel7().status().dornel7Mode, quint8(DORNEL7_MODE_IDLE));
}

// Early units differ in two ways, an older main application and an empty part number. The XL row
// shows that the scenario can replace the part number without touching the firmware.
void tst_SimDromilBench::boardsLeaveTheFactoryWith_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("partNumber");

    QTest::newRow("GFCI, HD") << QJsonObject() << int(SimDromilBench::gfciAddress) << "GFCI-MA, 1.1.13r"
                              << "846-0541-0002-0A01";
    QTest::newRow("GFCI, XL") << QJsonObject{{"gfciPartNumber", "846-0541-0001-0B07"}}
                              << int(SimDromilBench::gfciAddress) << "GFCI-MA, 1.1.13r" << "846-0541-0001-0B07";
    QTest::newRow("GFCI, early unit") << QJsonObject{{"faults", QJsonArray{"oldGfciFirmware"}}}
                                      << int(SimDromilBench::gfciAddress) << "GFCI-MA, 1.0.1r" << "";
    QTest::newRow("Dornel7") << QJsonObject() << int(SimDromilBench::dornel7Address) << "Dornel7-MA, 1.2.1r"
                             << "846-0542-0001-0A00";
    QTest::newRow("Dornel7, early unit") << QJsonObject{{"faults", QJsonArray{"oldLoadBoxFirmware"}}}
                                         << int(SimDromilBench::dornel7Address) << "Dornel7-MA, 1.0.0r" << "";
    QTest::newRow("Dornel5") << QJsonObject{{"peripheral", "Dornel5"}} << int(SimDromilBench::dornel5Address)
                             << "Dornel5-MA, 1.0.4r" << "846-0543-0001-0A00";
    // Uses the long form of faults, an object of named entries with device and kind, where the
    // rows above use the list of short names.
    QTest::newRow("MITM, old firmware")
        << QJsonObject{{"peripheral", "MITM"}, {"faults", QJsonObject{{"old", QJsonObject{{"device", "mitm"}, {"kind", "oldFirmware"}}}}}}
        << int(SimDromilBench::mitmAddress) << "MITM-MA, 1.0.2r" << "";
}

void tst_SimDromilBench::boardsLeaveTheFactoryWith()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(int, address);
    QFETCH(QString, running);
    QFETCH(QString, partNumber);

    Rig rig(scenario);
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    McController& client = rig.client(quint8(address));
    McSwRevName name;
    // The name of the running program and the stored device data come by separate commands, and
    // both have to fit the row.
    QCOMPARE(client.MC_GetSwRevInfo(name), ErrorCodeString());
    QCOMPARE(name.toString(), running);
    McDeviceData data;
    QCOMPARE(client.MC_ReadDeviceData(data), ErrorCodeString());
    QCOMPARE(data.partNumber.toString(), partNumber);
    // An early unit's data has no part number but must still be a valid record, so the program can
    // read it and update the board.
    QVERIFY(data.isStructValid());
}

// Silence has two sources, a fault on a fitted board and an address where the scenario fits no
// such peripheral. Both must look the same to the client; the two answering rows show that the
// address is not to blame.
void tst_SimDromilBench::silentBoardsAnswerNothing_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("answers");

    QTest::newRow("GFCI board") << QJsonObject() << int(SimDromilBench::gfciAddress) << true;
    QTest::newRow("silent GFCI board") << QJsonObject{{"faults", QJsonArray{"gfciSilent"}}}
                                       << int(SimDromilBench::gfciAddress) << false;
    QTest::newRow("the scenario's peripheral") << QJsonObject{{"peripheral", "MITM"}}
                                               << int(SimDromilBench::mitmAddress) << true;
    QTest::newRow("a peripheral not fitted") << QJsonObject{{"peripheral", "MITM"}}
                                             << int(SimDromilBench::dornel7Address) << false;
    QTest::newRow("silent load box") << QJsonObject{{"faults", QJsonArray{"loadBoxSilent"}}}
                                     << int(SimDromilBench::dornel7Address) << false;
    QTest::newRow("no peripheral") << QJsonObject{{"peripheral", "none"}} << int(SimDromilBench::dornel5Address)
                                   << false;
}

void tst_SimDromilBench::silentBoardsAnswerNothing()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(int, address);
    QFETCH(bool, answers);

    Rig rig(scenario);
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    McController& client = rig.client(quint8(address));
    // Waits only 100 ms where silence is expected, and the full 2 s where an answer must come.
    client.setCommandTimeout(MC_CMN_COM_CHECK, answers ? kTimeoutMs : 100);
    // Taken right before the request, so that the difference covers this one exchange.
    const qint64 before = rig.bench.bus().bytesCarried();
    const ErrorCodeString result = client.MC_ComCheck();
    if (answers) {
        QCOMPARE(result, ErrorCodeString());
        return;
    }
    // The error must lie in the range of acknowledge time-outs: nothing at all came back, as
    // opposed to an acknowledge without its reply.
    QVERIFY2(result.errorCode >= qint32(ERR_BPP_ACK_STX_TIMEOUT) && result.errorCode <= qint32(ERR_BPP_ACK_TAIL_TIMEOUT),
             qPrintable(result.errorString));
    // The board heard the request and sent nothing back.
    QTRY_COMPARE(rig.bench.board(quint8(address))->requests().size(), 1);
    // The check carries no body, so its frame is just the overhead. Any byte sent back by the
    // board would raise the count above that.
    QCOMPARE(rig.bench.bus().bytesCarried() - before, qint64(BppFrame::overhead));
}

// The fault is narrowed to command 3, the read of the device data, and to three times. The first
// three reads fail, the fourth succeeds, and other commands in between are answered and do not use
// up the count.
void tst_SimDromilBench::narrowedFaultActsOnItsCommandOnly()
{
    // Three device-data reads without their reply, as the worker counts them.
    Rig rig({{"faults", QJsonObject{{"dataLost", QJsonObject{{"device", "dornel7"}, {"kind", "noReply"},
                                                             {"command", 3}, {"times", 3}}}}}});
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    McController& client = rig.client(SimDromilBench::dornel7Address);
    // Three replies are going to be missing, so 200 ms keep the waiting short; the full time-out
    // returns before the read that must succeed.
    client.setCommandTimeout(MC_CMN_GET_DEVICE_DATA, 200);
    McDeviceData data;
    for (int lost = 0; lost < 3; ++lost) {
        const ErrorCodeString result = client.MC_ReadDeviceData(data);
        QVERIFY2(result.errorCode != ERR_NONE, qPrintable(result.toString()));
        // The request was acknowledged: the board is there.
        QVERIFY(result.errorCode < qint32(ERR_BPP_ACK_STX_TIMEOUT) || result.errorCode > qint32(ERR_BPP_ACK_TAIL_TIMEOUT));
        // Sent after each lost reply, to show that the board and the line are still usable and
        // that the fault keeps to its command.
        QCOMPARE(client.MC_ComCheck(), ErrorCodeString());
    }
    client.setCommandTimeout(MC_CMN_GET_DEVICE_DATA, kTimeoutMs);
    QCOMPARE(client.MC_ReadDeviceData(data), ErrorCodeString());
}

// Both boards keep a block of their own inside the device data, from byte 236 on. Flashing
// rewrites the record of the programs in the same data, so it must carry the block over unchanged.
void tst_SimDromilBench::blocksAtByte236SurviveFlashing_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("bootLoader");
    QTest::addColumn<QString>("mainApp");
    QTest::addColumn<QString>("version");

    QTest::newRow("Dornel7 calibration") << "Dornel7" << int(SimDromilBench::dornel7Address)
                                         << ":/Dornel7_BootLoader/Objects/Dornel7_BootLoader.hex"
                                         << ":/Dornel7_MainApp/Objects/Dornel7_MainApp.hex" << "1.2.1r";
    QTest::newRow("MITM product block") << "MITM" << int(SimDromilBench::mitmAddress)
                                        << ":/MITM_BootLoader/Objects/MITM_BootLoader.hex"
                                        << ":/MITM_MainApp/Objects/MITM_MainApp.hex" << "1.0.3r";
}

void tst_SimDromilBench::blocksAtByte236SurviveFlashing()
{
    QFETCH(QString, peripheral);
    QFETCH(int, address);
    QFETCH(QString, bootLoader);
    QFETCH(QString, mainApp);
    QFETCH(QString, version);

    const QString device = peripheral.toLower();
    // The board starts with old firmware, so that the update has something to replace. The fault
    // uses the long form, with an entry named after the device.
    Rig rig({{"peripheral", peripheral}, {"faults", QJsonObject{{device + "Old", QJsonObject{{"device", device}, {"kind", "oldFirmware"}}}}}});
    QVERIFY(rig.started);
    QCOMPARE(rig.scenarioError, ErrorCodeString());

    QByteArray block;
    if (address == SimDromilBench::dornel7Address) {
        Dornel7CalibrationData calibration;
        calibration.calVoltage = 401.5f;
        // The calibration is put straight into the simulated box, whereas the MITM block below
        // goes over the line by command 102. Either way the bytes are kept for the two
        // comparisons.
        rig.bench.dornel7().setCalibration(calibration);
        block = calibration.toWire();
    } else {
        MitmProductInfo info;
        info.setOrvanePartNumber("846-0550-0001-0A00");
        info.setCableManufacturer("Cable Co");
        // Written over the line, read back from the device data.
        QCOMPARE(rig.send(quint8(address), 102, 0, info.toWire()), ErrorCodeString());
        block = info.toWire();
    }

    McController& client = rig.client(quint8(address));
    McDeviceData before;
    QCOMPARE(client.MC_ReadDeviceData(before), ErrorCodeString());
    QVERIFY(before.isChecksumValid());
    // If the board already had the target version, the update might have nothing to do and the
    // test would prove nothing.
    QVERIFY(before.mainAppInfo.appRevName.rev != Version(version));
    // The block begins where the padding of the common record begins, so it is compared there,
    // over its own length only.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(before.padding), block.size()), block);

    // The simulated board needs no pause after the jump between boot loader and main application,
    // so none is waited for.
    client.setJumpSettleTime(0);
    const QString name = peripheral == "MITM" ? "MITM" : peripheral;
    // Takes version, name and image for the boot loader and then for the main application, so the
    // client can tell which of them to write.
    const ErrorCodeString flashed = client.MC_UpdateDevice(Version(1, 0, 0, 'r'), name + "-BL", bootLoader,
                                                           Version(version), name + "-MA", mainApp);
    QVERIFY2(flashed.errorCode == ERR_NONE, qPrintable(flashed.toString()));
    McDeviceData after;
    QCOMPARE(client.MC_ReadDeviceData(after), ErrorCodeString());
    // The checksum covers the block as well as the versions, so it must be valid again after the
    // rewrite.
    QVERIFY(after.isChecksumValid());
    QCOMPARE(after.mainAppInfo.appRevName.rev, Version(version));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.padding), block.size()), block);
}

// A cycle at 60 Hz lasts 16.67 ms, so nothing is due at 16 ms and one measurement is due at 17 ms.
// The second publishDue() at the same time must add none, so calling it often does no harm.
void tst_SimDromilBench::measurementOncePerLineCycle()
{
    Rig rig({{"lineFrequency", 60}, {"lineVoltage", 240}, {"dcVoltage", 400}});
    QVERIFY(rig.started);
    QSignalSpy published(&rig.bench, &SimDromilBench::newTdMeasurement);
    QCOMPARE(rig.setSwitches(kStateC), ErrorCodeString());

    rig.clock->advance(16);
    rig.bench.publishDue();
    QCOMPARE(published.size(), 0); // 16 ms: not yet a cycle at 60 Hz
    rig.clock->advance(1);
    rig.bench.publishDue();
    rig.bench.publishDue();
    QCOMPARE(published.size(), 1);
    // Each 17 ms step passes the end of one more cycle, so 59 steps bring the count from 1 to 60.
    for (int i = 0; i < 59; ++i) {
        rig.clock->advance(17);
        rig.bench.publishDue();
    }
    // 60 cycles in a second (and a few ms).
    QCOMPARE(published.size(), 60);
    // The bench's own timer publishes once the clock has moved a cycle on.
    rig.clock->advance(17);
    // No publishDue() here: wait() runs the event loop, in which the bench's timer notices that
    // the clock has moved.
    QVERIFY(published.wait(2000));
    QCOMPARE(published.size(), 61);
    // The signal carries the measurement itself, so a receiver gets the values without asking the
    // bench.
    const MetTdResults last = published.last().first().value<MetTdResults>();
    QCOMPARE(last.chanAvg[SimDromilBench::VA].acRms, 240.0);
    QCOMPARE(last.chanAvg[SimDromilBench::VD].dc, 400.0);
}

// Checks the wire format with code that shares nothing with the C++ side. The script sets the
// switches of state C at the GFCI board, reads its status, then reads the device data of the
// Dornel7 and prints its findings as JSON for the comparison here.
void tst_SimDromilBench::pythonPeerReadsTheBoards()
{
    Rig rig;
    QVERIFY(rig.started);
    Dornel7CalibrationData calibration;
    // 401.5 can be held exactly in single precision, so the value can be compared without a
    // tolerance after the trip through the wire and JSON.
    calibration.calVoltage = 401.5f;
    rig.bench.dornel7().setCalibration(calibration);

    QProcess python;
    python.start(debianPython(), {"-c", QString::fromLatin1(kPythonPeer), rig.bench.bus().linkPath()});
    QVERIFY(python.waitForFinished(30000));
    // The script ends with a message and a non-zero exit code on a time-out, a bad frame or a
    // refusal, and that message becomes the text of the failure.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject peer = QJsonDocument::fromJson(python.readAllStandardOutput()).object();

    QCOMPARE(peer.value("statusLength").toInt(), GfciStatus::wireSize);
    // State C through the diode: about 6 V, the negative plateau at -12 V.
    QVERIFY(qAbs(peer.value("high").toDouble() - 5.99) < 0.02);
    QCOMPARE(peer.value("low").toDouble(), -12.0);
    QCOMPARE(peer.value("frequency").toDouble(), 1000.0);
    // The offer of 32 A as a duty cycle, 53.33 %, rounded to single precision on its way, hence
    // the small tolerance.
    QVERIFY(qAbs(peer.value("duty").toDouble() - 32 / 0.6) < 1e-4);
    QCOMPARE(deriveEvseProxStatus(peer.value("pp").toDouble()), EVSE_PROX_CONNECTED);
    // The checksum sits in the last two bytes, at offset 1022, and covers all the bytes before it.
    QCOMPARE(peer.value("dataLength").toInt(), 1024);
    QVERIFY(peer.value("checksumOk").toBool());
    QCOMPARE(peer.value("mainApp").toString(), QString("01020172")); // 1.2.1r
    QCOMPARE(peer.value("calibrationRev").toString(), QString("01000072"));
    QCOMPARE(peer.value("calVoltage").toDouble(), 401.5);
}

// For a fault inside an object the message must give the whole path, faults.x.kind, as the word
// kind alone would not tell which entry is meant.
void tst_SimDromilBench::scenarioRefusesNamingTheKey_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    QTest::newRow("unknown key") << QByteArray(R"({"offerAmp": 32})") << "offerAmp";
    QTest::newRow("wrong type") << QByteArray(R"({"lineVoltage": "240"})") << "lineVoltage";
    QTest::newRow("out of range") << QByteArray(R"({"gfRatingAmps": 0.5})") << "gfRatingAmps";
    QTest::newRow("not a plug") << QByteArray(R"({"plug": "half"})") << "plug";
    QTest::newRow("unknown fault") << QByteArray(R"({"faults": ["gfciSlient"]})") << "gfciSlient";
    QTest::newRow("fault kind of another device")
        << QByteArray(R"({"faults": {"x": {"device": "mitm", "kind": "selfTestFails"}}})") << "faults.x.kind";
}

void tst_SimDromilBench::scenarioRefusesNamingTheKey()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);

    QTemporaryDir dir;
    QFile file(dir.filePath("scenario.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();

    SimDromilScenario scenario;
    // A mark that differs from the rows' values: if a refused file had been applied in part, or
    // the scenario reset to defaults, it would be likely to show here.
    scenario.lineVoltage = 120;
    const ErrorCodeString error = SimDromilScenario::fromFile(file.fileName(), scenario);
    QVERIFY(error.errorCode != ERR_NONE);
    QVERIFY2(error.errorString.contains(key), qPrintable(error.errorString));
    QCOMPARE(scenario.lineVoltage, 120.0); // left as it was

    // A good file is read whole.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The same scenario object is read into again, so this also shows that an earlier refusal does
    // not stand in the way of a good file.
    file.write(R"({"lineVoltage": 208, "peripheral": "Dornel5", "faults": ["chargerNeverTrips"]})");
    file.close();
    QCOMPARE(SimDromilScenario::fromFile(file.fileName(), scenario), ErrorCodeString());
    QCOMPARE(scenario.lineVoltage, 208.0);
    QCOMPARE(scenario.peripheral, QString("Dornel5"));
    QCOMPARE(scenario.faults.faults().size(), 1);
}

// Reloads one path three ways: changed, unchanged and refused, then good again. The bench must
// take over a file as a whole or not at all.
void tst_SimDromilBench::reloadKeepsTheBenchOnABadFile()
{
    Rig rig;
    QVERIFY(rig.started);
    QTemporaryDir dir;
    const QString path = dir.filePath("scenario.json");
    // The file is closed when the lambda returns, so the reload that follows sees its full
    // content. A short write counts as a failure.
    auto write = [&](const QByteArray& json) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(json) == json.size();
    };

    QVERIFY(write(R"({"lineFrequency": 50, "lineVoltage": 230, "faults": ["chargerNeverTrips"]})"));
    bool changed = false;
    QCOMPARE(rig.bench.reloadScenario(path, &changed), ErrorCodeString());
    QVERIFY(changed);
    QCOMPARE(rig.bench.lineFrequency(), 50.0);
    QVERIFY(rig.bench.charger().settings().neverTrips);
    // The same content a second time is no error but must be reported as unchanged, so the caller
    // can tell a real change from a mere save.
    QCOMPARE(rig.bench.reloadScenario(path, &changed), ErrorCodeString());
    QVERIFY(!changed);

    QVERIFY(write(R"({"lineFrequency": 40})"));
    const ErrorCodeString refused = rig.bench.reloadScenario(path, &changed);
    QVERIFY2(refused.errorString.contains("lineFrequency"), qPrintable(refused.errorString));
    // The refusal leaves the settings of the last good file in force, the line voltage included,
    // which the bad file did not mention.
    QCOMPARE(rig.bench.lineFrequency(), 50.0);
    QCOMPARE(rig.bench.charger().settings().lineVoltage, 230.0);

    // A reload without the fault switches it off.
    QVERIFY(write(R"({"lineFrequency": 50})"));
    QCOMPARE(rig.bench.reloadScenario(path, &changed), ErrorCodeString());
    QVERIFY(!rig.bench.charger().settings().neverTrips);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimDromilBench)
#include "tst_SimDromilBench.moc"
