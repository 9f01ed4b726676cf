/*
 * Checks which set-ups and calibrations the generator engine accepts, and that a calibration is
 * replaced as a whole or not at all. Most tests build a TestedWfgEngine directly on a
 * SimUnitFixture and call it synchronously, so the returned ErrorCodeString is the verdict. The
 * calibration in force decides what verifySetup() allows, so tests install one with
 * setCalibration() first or rely on the default used when no file is stored. Storage failures are
 * provoked with scoped limits, and the last test runs checks and replacements in two threads at
 * once.
 */
#include "helpers/FileFailures.h"
#include "helpers/TestRegistry.h"
#include "helpers/WfgRig.h"

#include "Linux/workers/WfgCalibrationFile.h"

#include <QJsonDocument>
#include <QTest>

#include <atomic>

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;

// Six channels with currents on 3 to 5, where channel 5 is wired in parallel to channel 3. It is
// valid as it stands, so the refusal tests can break one property at a time.
WfgCalibration withParallelIc()
{
    WfgCalibration cal;
    cal.calibrated = true;
    cal.chan.resize(6);
    for (int c = 3; c < 6; ++c) {
        cal.chan[c].type = ChanCal::WfgCurrentChannel;
        cal.chan[c].engUnits = 9659;
    }
    cal.chan[5].type = ChanCal::WfgParallelCurrentChannel;
    // An index into chan, not a count among the current channels: 3 is IA. The refusal test sets
    // it to 1, which is no current channel.
    cal.chan[5].priCurrentChan = 3;
    return cal;
}

// A fundamental of 1 with a third harmonic of 0.2. The type lets a test put the wrong kind on a
// channel, and an empty name makes the waveform invalid.
SynthWaveform harmonicWaveform(SynthWaveform::ChannelType type, const QString& name = QStringLiteral("third"))
{
    SynthWaveform waveform;
    waveform.waveformName = name;
    waveform.waveformDataType = SynthWaveform::Harmonic;
    waveform.waveformChannelType = type;
    waveform.harm[1] = Complex(1, 0);
    waveform.harm[3] = Complex(0.2, 0);
    return waveform;
}

// Records every calibration the engine announces.
struct CalibrationWatch
{
    explicit CalibrationWatch(I_WfgEngine* engine)
    {
        // The direct connection records a calibration inside the call that announces it, so a test
        // can look at seen right after setCalibration() without running an event loop. The lambda
        // keeps this, so a watch must not be moved and has to live through the engine's last
        // announcement.
        QObject::connect(engine, &I_WfgEngine::newWfgCal, engine, [this](const WfgCalibration& c) { seen << c; },
                         Qt::DirectConnection);
    }
    QVector<WfgCalibration> seen;
};
}

class tst_WfgCalibration : public QObject
{
    Q_OBJECT

private slots:
    void setupChecks_data();
    void setupChecks();
    void refusedCalibration_data();
    void refusedCalibration();
    void savedCalibration_data();
    void savedCalibration();
    void calibrationFile_data();
    void calibrationFile();
    void emptyCalibration();
    void checksWhileTheCalibrationChanges();
};

void tst_WfgCalibration::setupChecks_data()
{
    // Selects the calibration in setupChecks(): "default" leaves the engine's own, "uncalibrated"
    // clears its calibrated flag, and "parallel" installs withParallelIc().
    QTest::addColumn<QString>("calibration");
    QTest::addColumn<WfgSetup>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    WfgSetup low = currents(1);
    low.frequency = 44.9;
    QTest::newRow("44.9 Hz") << "default" << low << 3004 << "Frequency must be from 45 to 65 Hz";
    WfgSetup high = currents(1);
    high.frequency = 65;
    QTest::newRow("65 Hz") << "default" << high << 0 << "";
    // Channels 0 to 2 are the voltages, which the default calibration leaves empty; 3 to 5 are the
    // currents.
    for (int c = 0; c < 3; ++c) {
        WfgSetup voltage;
        voltage.chan(c).rms = 120;
        QTest::addRow("V%c on", "ABC"[c]) << "default" << voltage << 4
                                          << QStringLiteral("This unit cannot enable channel %1").arg(c);
    }
    QTest::newRow("5 A") << "default" << currents(5) << 0 << "";
    QTest::newRow("5.01 A") << "default" << currents(5.01) << 3000 << "This product cannot exceed 5 Amps";
    // Between zero and the smallest current a value is refused, not rounded; exactly 0 is valid
    // and means the channel is off.
    QTest::newRow("0.005 A") << "default" << currents(0.005) << 3001
                             << "Current must be at least 0.01 Amps.\nSetting to 0 disables the channel";
    QTest::newRow("0 A stays off") << "default" << currents(0) << 0 << "";
    QTest::newRow("negative") << "default" << currents(-1) << 3003 << "RMS cannot be negative";
    WfgSetup voltageShape = currents(1);
    voltageShape.waveformIa = harmonicWaveform(SynthWaveform::Voltage);
    QTest::newRow("voltage waveform on IA") << "default" << voltageShape << 4 << "Expecting Current waveform for channel IA";
    // VB has no RMS and stays off, yet its waveform is validated and the whole set-up is refused
    // for it.
    WfgSetup unusedBroken = currents(1);
    unusedBroken.waveformVb = harmonicWaveform(SynthWaveform::Voltage, QString());
    QTest::newRow("broken waveform on an unused channel")
        << "default" << unusedBroken << 4 << "Channel VB waveform is invalid: Invalid SynthWaveform entry - waveformName should not be empty";

    // Without a calibration only the waveform kind and the DAC's range count.
    QTest::newRow("uncalibrated, 6 A") << "uncalibrated" << currents(6) << 0 << "";
    // The uncalibrated case keeps the default units, 9659.02 counts per ampere on IA. So 6 A come
    // to about 57,954 counts and pass, though they exceed the 5 A product limit, while 6.8 A come
    // to about 65,681 and are refused.
    QTest::newRow("uncalibrated, beyond the DAC") << "uncalibrated" << currents(6.8) << 3013 << "Cannot exceed max DAC value";
    WfgSetup onVa;
    onVa.rmsVa = 1;
    QTest::newRow("uncalibrated, empty channel") << "uncalibrated" << onVa << 3 << "Unknown channel type";

    // The arguments are pairs of RMS and phase for IA, IB and IC. With IA off there is nothing for
    // IC to agree with, so it may run alone at any RMS and phase the other checks allow.
    QTest::newRow("parallel alone") << "parallel" << currents(0, 0, 0, 0, 2, 30) << 0 << "";
    QTest::newRow("parallel, other RMS") << "parallel" << currents(2, 0, 0, 0, 1, 0) << 3015
                                         << "RMS of current channels must be the same";
    QTest::newRow("parallel, 90 degrees apart") << "parallel" << currents(2, 0, 0, 0, 2, 90) << 3016
                                                << "Phase of current channels must be the same or 180 deg. apart";
    QTest::newRow("parallel, opposite") << "parallel" << currents(2, 0, 0, 0, 2, 180) << 0 << "";
    // RMS and phase agree here, so only the waveform is left to tell the two channels apart.
    WfgSetup otherShape = currents(2, 0, 0, 0, 2, 0);
    otherShape.waveformIc = harmonicWaveform(SynthWaveform::Current);
    QTest::newRow("parallel, other waveform") << "parallel" << otherShape << 3017 << "File of current channels must be the same";
}

void tst_WfgCalibration::setupChecks()
{
    QFETCH(QString, calibration);
    QFETCH(WfgSetup, setup);
    QFETCH(int, code);
    QFETCH(QString, message);
    SimUnitFixture unit;
    TestedWfgEngine engine(unit.clock);
    if (calibration == QLatin1String("uncalibrated")) {
        // Starts from the calibration in force, so the amplitude units stay the default ones and
        // only the flag changes. The false argument keeps the calibration out of the file.
        WfgCalibration cal = engine.calibration();
        cal.calibrated = false;
        QCOMPARE(engine.setCalibration(cal, false, eLambda()), ErrorCodeString());
    } else if (calibration == QLatin1String("parallel")) {
        QCOMPARE(engine.setCalibration(withParallelIc(), false, eLambda()), ErrorCodeString());
    }
    const ErrorCodeString result = engine.verifySetup(setup, eLambda());
    QCOMPARE(result.errorCode, qint32(code));
    QCOMPARE(result.errorString, message);
}

void tst_WfgCalibration::refusedCalibration_data()
{
    QTest::addColumn<WfgCalibration>("calibration");
    QTest::addColumn<QString>("message");
    WfgCalibration five = withParallelIc();
    five.chan.resize(5);
    QTest::newRow("five channels") << five << "Expecting 6 channels";
    WfgCalibration zero = withParallelIc();
    zero.chan[4].engUnits = 0;
    QTest::newRow("engUnits 0") << zero << "engUnits must be > 0";
    WfgCalibration onVoltage = withParallelIc();
    onVoltage.chan[5].priCurrentChan = 1;
    QTest::newRow("parallel to no current") << onVoltage << "Wfg priCurrentChan is not a current channel";
}

// A refused calibration changes nothing: not the one in force, not its file,
// and nobody hears of it.
void tst_WfgCalibration::refusedCalibration()
{
    QFETCH(WfgCalibration, calibration);
    QFETCH(QString, message);
    SimUnitFixture unit;
    TestedWfgEngine engine(unit.clock);
    CalibrationWatch watch(&engine);
    const WfgCalibration before = engine.calibration();
    // Saving is requested on purpose: the missing file below then shows that the calibration is
    // checked before anything is written.
    QCOMPARE(engine.setCalibration(calibration, true, eLambda()), ErrorCodeString(ERR_BAD_DATA, message));
    QCOMPARE(engine.calibration(), before);
    QVERIFY(watch.seen.isEmpty());
    QVERIFY(!unit.root.exists(WfgEngine::calibrationFile));
}

void tst_WfgCalibration::savedCalibration_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::newRow("saved") << "" << 0;
    QTest::newRow("cannot open") << "open" << 101;
    QTest::newRow("storage full") << "write" << 103;
}

// Saved: the file holds the calibration and the engine announces it. Not
// saved: the answer says why, and the old calibration and its file stay.
void tst_WfgCalibration::savedCalibration()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    SimUnitFixture unit;
    TestedWfgEngine engine(unit.clock);
    // An earlier calibration is stored first, so that a failed save has both a file and a
    // calibration in force to preserve.
    WfgCalibration old = engine.getEmptyCalibration();
    old.serial = QStringLiteral("OLD");
    QCOMPARE(engine.setCalibration(old, true, eLambda()), ErrorCodeString());
    const QByteArray oldFile = unit.root.readFile(WfgEngine::calibrationFile);
    // Connected after the first save, so seen holds only what the second one announces.
    CalibrationWatch watch(&engine);

    WfgCalibration next = withParallelIc();
    next.serial = QStringLiteral("NEW");
    ErrorCodeString result;
    if (failure == QLatin1String("open")) {
        // The limit lives just for this branch. It has to be gone before the checks below, which
        // open files themselves.
        NoMoreFiles limit;
        result = engine.setCalibration(next, true, eLambda());
    } else if (failure == QLatin1String("write")) {
        FileSizeLimit limit(100);
        result = engine.setCalibration(next, true, eLambda());
    } else {
        result = engine.setCalibration(next, true, eLambda());
    }
    const QString path = RootPath::resolve(WfgEngine::calibrationFile);
    QCOMPARE(result.errorCode, qint32(code));
    if (code != 0) {
        QCOMPARE(result.errorString, (code == 101 ? QStringLiteral("Failed to open ") : QStringLiteral("Failed to write to ")) + path);
        QCOMPARE(engine.calibration(), old);
        QCOMPARE(unit.root.readFile(WfgEngine::calibrationFile), oldFile);
        QVERIFY(watch.seen.isEmpty());
        return;
    }
    // The parallel channel takes its primary's amplitude counts.
    next.chan[5].engUnits = 9659;
    QCOMPARE(engine.calibration(), next);
    QCOMPARE(watch.seen, QVector<WfgCalibration>{next});
    QCOMPARE(WfgCalibrationFile::read(path), next);
    // Hidden files are listed and filtered by their leading dot, so a temporary file left beside
    // the calibration would be found.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")),
             QStringList());
}

void tst_WfgCalibration::calibrationFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QVector<int>>("types");
    // An empty array means that no file is written at all, which is a different case from a
    // damaged file: the former gives a usable default, the latter an uncalibrated result.
    QTest::newRow("none: the default") << QByteArray() << "DEFAULT" << true << QVector<int>{0, 0, 0, 2, 2, 2};
    // A shorter list is filled up to six channels with type 0, while the entries it does contain
    // are kept.
    QTest::newRow("four channels") << QByteArray(R"({"serial": "S4", "calibrated": true, "chan": [{"type": 2}, {"type": 2}, {"type": 2}, {"type": 2}]})")
                                   << "S4" << true << QVector<int>{2, 2, 2, 2, 0, 0};
    QTest::newRow("not JSON") << QByteArray("{\"chan\": [") << "" << false << QVector<int>{0, 0, 0, 0, 0, 0};
}

void tst_WfgCalibration::calibrationFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, serial);
    QFETCH(bool, calibrated);
    QFETCH(QVector<int>, types);
    SimUnitFixture unit;
    if (!file.isEmpty())
        unit.root.writeFile(WfgEngine::calibrationFile, file);
    TestedWfgEngine engine(unit.clock);
    const WfgCalibration cal = engine.readCalibrationFile();
    QCOMPARE(cal.serial, serial);
    QCOMPARE(cal.calibrated, calibrated);
    QVector<int> read;
    for (const ChanCal& c : cal.chan)
        read << int(c.type);
    QCOMPARE(read, types);
    if (file.isEmpty()) {
        QCOMPARE(cal.board, QString("FEXO19 CT Board"));
        QCOMPARE(cal.model, QString("FEXO19"));
        QCOMPARE(cal.calDateTime, QDateTime(QDate(2020, 12, 28), QTime(17, 3, 44, 581), Qt::UTC));
        QCOMPARE(cal.rev, Version(1, 0, 0, 'r'));
        QCOMPARE(cal.chan[3].engUnits, 9659.02107492927);
        QCOMPARE(cal.chan[4].engUnits, 9711.968955390756);
        QCOMPARE(cal.chan[5].engUnits, 9711.968955390756);
        // An engine built without a file already works with this default, before anybody asks for
        // the file to be read.
        QCOMPARE(engine.calibration(), cal);
    }
}

void tst_WfgCalibration::emptyCalibration()
{
    SimUnitFixture unit;
    TestedWfgEngine engine(unit.clock);
    const WfgCalibration cal = engine.getEmptyCalibration();
    QVERIFY(!cal.calibrated);
    QCOMPARE(cal.chan.size(), 6);
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(cal.chan[c].type, c < 3 ? ChanCal::WfgEmptyChannel : ChanCal::WfgCurrentChannel);
        // A unit of 1 passes the rule that engUnits must be above 0, so this calibration can be
        // set and stored, as savedCalibration() does.
        QCOMPARE(cal.chan[c].engUnits, 1.0);
        QCOMPARE(cal.chan[c].phaseCorrection, 0.0);
        QCOMPARE(cal.chan[c].priCurrentChan, 0);
    }
}

// The core checks set-ups from its own thread while the engine replaces its
// calibration in its own: every check sees one whole calibration or the
// other.
void tst_WfgCalibration::checksWhileTheCalibrationChanges()
{
    WfgRig rig;
    WfgCalibration allows = withParallelIc();
    WfgCalibration refuses = allows;
    // The two calibrations give opposite verdicts on a current in IA, which is channel 3. A check
    // that mixed them could produce some other error.
    refuses.chan[3].type = ChanCal::WfgEmptyChannel;
    refuses.board = QString(200, QLatin1Char('x'));
    std::atomic<bool> done{false};
    // The rig's engine lives in another thread, so this call only queues the work and returns, and
    // the replacements overlap with the checks below. Even passes install the refusing
    // calibration, odd ones the allowing one.
    QMetaObject::invokeMethod(rig.wfg, [&] {
        for (int n = 0; n < 4000; ++n)
            rig.wfg->setCalibration(n % 2 ? allows : refuses, false, eLambda());
        done = true;
    });
    const WfgSetup request = currents(2);
    const ErrorCodeString refused(ERR_BAD_DATA, "This unit cannot enable channel 3");
    int checks = 0;
    // Goes on until the replacements have finished, and makes at least 100 checks even if they
    // finish early.
    while (!done || checks < 100) {
        const ErrorCodeString result = rig.wfg->verifySetup(request, eLambda());
        QVERIFY2(result == ErrorCodeString() || result == refused, qPrintable(result.toString()));
        ++checks;
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgCalibration)
#include "tst_WfgCalibration.moc"
