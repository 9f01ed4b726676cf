/*
 * Checks rules that need no running core: each test builds its records by hand, calls one rule and
 * compares the text it returns, where an empty text means accepted. The data rows sit on both
 * sides of a limit, or exactly on it, to pin down whether the limit itself counts. The current
 * time and the reference calibration are passed in as arguments, so those results don't hang on
 * the machine. The buzzer test is the exception, as it runs on real timers and needs the event
 * loop.
 */
#include "helpers/TestRegistry.h"
#include "workers/BuzzerQueue.h"
#include "Common/rules/CalibrationDue.h"
#include "workers/CalibrationDueNotice.h"
#include "workers/InstallationChecks.h"
#include "workers/UnitChecks.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
// An empty name with a default Version describes a socket that didn't answer. The part number
// matters for the phase check alone and may be left out.
SerialMcDeviceInfo vrm(quint8 addr, const QString& name, const Version& version, const QString& partNumber = QString())
{
    SerialMcDeviceInfo info(addr);
    info.runningAppSwName = name;
    info.runningAppVersion = version;
    info.partNumber = PartNumber(partNumber);
    return info;
}

// The number of terms sets the number of channels. Index 1 of engCoef is the linear term; the
// other coefficients stay at their defaults on both sides of a comparison.
MetCalibration_3_0_0 linearTerms(const QVector<double>& terms)
{
    MetCalibration_3_0_0 cal;
    cal.model = QStringLiteral("Fexo9");
    cal.chan.resize(terms.size());
    for (int c = 0; c < terms.size(); ++c)
        cal.chan[c].engCoef[1] = terms.at(c);
    return cal;
}
}

// The unit's own rules, each a pure function of its records: the buzzer's
// queue, the calibration notice, the modules and calibrations that fit.
class tst_PazzikUnitRules : public QObject
{
    Q_OBJECT

private slots:
    void eightBeepsMakeFourSounds();
    void calibrationNotice_data();
    void calibrationNotice();
    void serialBus_data();
    void serialBus();
    void generatorCalibration_data();
    void generatorCalibration();
    void calibrationPlausibility_data();
    void calibrationPlausibility();
};

// Eight requests in a row: four are kept, each 30 ms of buzzer then 30 ms
// of silence, the first a step after the request.
void tst_PazzikUnitRules::eightBeepsMakeFourSounds()
{
    QVector<QPair<bool, qint64>> steps;
    QElapsedTimer clock;
    // The callback records the state and the time of each step. It reads the clock by reference,
    // so the clock has to be started before the first step comes.
    BuzzerQueue buzzer([&](bool on) { steps.append({on, clock.elapsed()}); }, 30);
    clock.start();
    for (int i = 0; i < 8; ++i)
        buzzer.beep();
    // A sound is an on step and an off step, so eight requests would need sixteen steps; the queue
    // stops at its maximum and drops the rest.
    QCOMPARE(buzzer.pendingSteps(), BuzzerQueue::maxPendingSteps);
    QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 8, 5000);
    // The timer stops once the queue is empty: a later event comes and no step with it.
    QTest::qWait(100);
    // The 100 ms are more than three timer periods, long enough for a stray ninth step to show.
    QCOMPARE(steps.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // Even steps switch the buzzer on and odd ones off, so the last step leaves it silent.
        QCOMPARE(steps.at(i).first, i % 2 == 0);
        // Step 0 may not come before 30 ms, nor step 7 before 240 ms. There is no upper bound, so
        // a slow host doesn't fail the test.
        QVERIFY2(steps.at(i).second >= 30 * (i + 1), qPrintable(QString::number(steps.at(i).second)));
    }
}

void tst_PazzikUnitRules::calibrationNotice_data()
{
    QTest::addColumn<qint64>("leftMs");
    QTest::addColumn<int>("notifyDays");
    QTest::addColumn<QString>("notice");
    const qint64 day = CalibrationDue::dayMs;
    // The five hours are cut off, not rounded up: 29 days are shown, and that is inside the 30-day
    // notice.
    QTest::newRow("due in 29 days and hours") << 29 * day + 5 * 3600000 << 30
                                              << "Calibration due notification:\r\nMetrology calibration is due in "
                                                 "\r\n29 day(s)";
    // The limit is exclusive: exactly 30 days left with a 30-day notice is still silent.
    QTest::newRow("due in exactly the notice") << 30 * day << 30 << "";
    // Overdue time is cut to whole days too: 2 days and 1 hour give "2 day(s) ago".
    QTest::newRow("overdue by 2 days and hours")
        << -(2 * day + 3600000) << 30 << "Calibration due notification:\r\nMetrology calibration was due \r\n2 day(s) ago";
    // A negative notice period switches the message off even when the calibration is a day
    // overdue.
    QTest::newRow("no notice wanted") << -day << -1 << "";
}

void tst_PazzikUnitRules::calibrationNotice()
{
    QFETCH(qint64, leftMs);
    QFETCH(int, notifyDays);
    QFETCH(QString, notice);
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    // The due date lies one year after the calibration, so the year is taken off again here. With
    // 30 days left, 2 March 2026 leads to a due date of 1 April 2026 and a calibration on 1 April
    // 2025. UTC keeps clock changes out of the sum.
    const QDateTime calDate = now.addMSecs(leftMs).addYears(-1);
    QCOMPARE(CalibrationDueNotice::text(calDate, notifyDays, now), notice);
}

void tst_PazzikUnitRules::serialBus_data()
{
    QTest::addColumn<QVector<SerialMcDeviceInfo>>("modules");
    QTest::addColumn<int>("expectedVrms");
    QTest::addColumn<bool>("ludran3Board");
    QTest::addColumn<QString>("ludran3Software");
    QTest::addColumn<QString>("error");
    QTest::newRow("VRM-MB 5.3.1") << QVector<SerialMcDeviceInfo>{vrm(0, "VRM-MB", Version(5, 3, 1, 'r'))} << 1
                                  << false << "" << "";
    // Together with the row above this brackets the oldest accepted VRM-MB: 5.3.1 passes and 5.2.9
    // doesn't.
    QTest::newRow("VRM-MB 5.2.9") << QVector<SerialMcDeviceInfo>{vrm(0, "VRM-MB", Version(5, 2, 9, 'r'))} << 1
                                  << false << "" << "Found socket with OLD software at position 1";
    // Two modules are expected and two records are there, but the second is blank. The message
    // counts from 1, so address 1 becomes socket 2.
    QTest::newRow("a socket that does not answer")
        << QVector<SerialMcDeviceInfo>{vrm(0, "VRM-MB", Version(5, 3, 1, 'r')), vrm(1, "", Version())} << 2 << false
        << "" << "Internal Communication error with socket 2";
    QTest::newRow("a module where none is expected")
        << QVector<SerialMcDeviceInfo>{vrm(0, "VRM-MB", Version(5, 3, 1, 'r'))} << 0 << false << ""
        << "Found unexpected VRM 1";
    // The software is new enough, so the refusal comes from the part number against the
    // single-phase configuration.
    QTest::newRow("a three-phase module on a single-phase unit")
        << QVector<SerialMcDeviceInfo>{vrm(0, "VRM-MA", Version(6, 0, 0, 'r'), "846-0023-0000-0G03")} << 1 << false
        << "" << "VRM 1 with part number \"846-0023-0000-0G03\" is only compatible for three phase units";
    QTest::newRow("a generator unit of 2.9.9r") << QVector<SerialMcDeviceInfo>{} << 0 << true << "2.9.9r"
                                                << "Ludran3 board has old software";
    // The lower bound of the accepted generator software: 3.0.0A passes where 2.9.9r is old.
    QTest::newRow("a generator unit of 3.0.0A") << QVector<SerialMcDeviceInfo>{} << 0 << true << "3.0.0A" << "";
}

void tst_PazzikUnitRules::serialBus()
{
    QFETCH(QVector<SerialMcDeviceInfo>, modules);
    QFETCH(int, expectedVrms);
    QFETCH(bool, ludran3Board);
    QFETCH(QString, ludran3Software);
    QFETCH(QString, error);
    PazzikConfig config;
    config.synthType = PazzikConfig::SinglePhaseUnit;
    PazzikFixedConfig fixed;
    fixed.numExpectedVrms = expectedVrms;
    fixed.hasLudran3Board = ludran3Board;
    // The name is set only when the row has a board, so the record doesn't contradict itself.
    fixed.ludran3BoardFpgaName = ludran3Board ? QStringLiteral("Ludran3") : QString();
    fixed.ludran3BoardSoftwareRev = Version(ludran3Software);
    const ErrorCodeString found = UnitChecks::serialBusError(modules, SerialMcDeviceInfo(175), config, fixed);
    QCOMPARE(found.errorString, error);
    // Each refusal in the table carries the same code 3; the text alone tells them apart.
    QCOMPARE(int(found.errorCode), error.isEmpty() ? 0 : 3);
}

void tst_PazzikUnitRules::generatorCalibration_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("error");
    QTest::newRow("this unit's") << "Ludran2" << true << "U1" << "";
    // The calibrated flag is true here, so this shows that the board name is compared on its own
    // account.
    QTest::newRow("another board, though calibrated") << "Ludran1" << true << "U1"
                                                      << "Waveform generator is calibrated for another board!";
    QTest::newRow("not calibrated") << "Ludran2" << false << "U1" << "Waveform generator is not calibrated!";
    QTest::newRow("another unit's serial") << "Ludran2" << true << "U2"
                                           << "Waveform generator serial number does not match!";
}

void tst_PazzikUnitRules::generatorCalibration()
{
    QFETCH(QString, board);
    QFETCH(bool, calibrated);
    QFETCH(QString, serial);
    QFETCH(QString, error);
    WfgCalibration_1_0_0 cal;
    cal.board = board;
    cal.calibrated = calibrated;
    cal.model = QStringLiteral("Fexo9");
    cal.serial = serial;
    // The unit's side stays fixed at Ludran2, Fexo9 and U1, and the rows vary the calibration's
    // side. The model matches in each row and never causes an error here.
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    fixed.deviceModel = QStringLiteral("Fexo9");
    fixed.deviceSerial = QStringLiteral("U1");
    QCOMPARE(UnitChecks::wfgCalibrationError(cal, PazzikConfig(), fixed).errorString, error);
}

void tst_PazzikUnitRules::calibrationPlausibility_data()
{
    QTest::addColumn<QVector<double>>("terms");
    QTest::addColumn<bool>("refused");
    // The default's linear terms are 1e-4 on every channel.
    QTest::newRow("near the default") << QVector<double>{1.05e-4, 1e-4, 1e-4, 1.14e-4, 1e-4, 1e-4} << false;
    QTest::newRow("exactly 10 % on channel 0") << QVector<double>{1.1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4} << true;
    // A linear term of 1.0 marks a channel that was never calibrated; compared as a number it
    // would be 10000 times the reference and be refused.
    QTest::newRow("a channel never calibrated is not compared")
        << QVector<double>{1.0, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4} << false;
    // Lies above the current channels' limit, which these rows place between 14 % and 20 %.
    QTest::newRow("20 % on a current channel") << QVector<double>{1e-4, 1e-4, 1e-4, 1.2e-4, 1e-4, 1e-4} << true;
}

void tst_PazzikUnitRules::calibrationPlausibility()
{
    QFETCH(QVector<double>, terms);
    QFETCH(bool, refused);
    // Six equal terms of 1e-4, the same number of channels as each row supplies.
    const MetCalibration_3_0_0 reference = linearTerms(QVector<double>(6, 1e-4));
    const ErrorCodeString result = InstallationChecks::calibrationPlausibility(linearTerms(terms), reference);
    QCOMPARE(result.errorString, refused ? QStringLiteral("Invalid Metrology Calibration detected") : QString());
}

ORVANE_TEST_MAIN(tst_PazzikUnitRules)
#include "tst_PazzikUnitRules.moc"
