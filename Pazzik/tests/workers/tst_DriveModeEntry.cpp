/*
 * Checks which requests DriveModeEntry::check() accepts and, for the others, which refusal comes
 * back. Each table row names changes to a bench that would otherwise be accepted; refusals()
 * applies them to a fresh EntryRig, calls check() and compares text and code. Rows with two faults
 * at once pin the order of the checks, since a single error is returned. A separate test covers
 * how serviceOf() treats an empty or universal service name.
 */
#include "workers/DriveModeEntry.h"
#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// A three-phase bench in idle with form 9S meters in both sockets.
struct EntryRig
{
    // Sets up a bench on which both modes are accepted, so a refusal in a row comes from that
    // row's changes alone. The body runs after rules and entry are constructed, so both must read
    // the members live rather than keep copies.
    EntryRig()
    {
        status.meterForm = 9;
        status.activeService = Service::service_4_Wire_Wye().serviceName();
        status.socketMeterStatus = {MTR_INSERTED, MTR_INSERTED};
        Meter meter(9);
        meter.meterTA = 30;
        status.meterInfos = {meter, meter};
        config.synthType = PazzikConfig::ThreePhaseUnit;
        config.accuracyCapable = true;
        fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    }
    PazzikStatus status;
    PazzikConfig config;
    PazzikFixedConfig fixed;
    WfgCalibration cal;
    // Members are initialised in declaration order: rules needs the status, config and cal above
    // it, and entry needs rules.
    GeneratorSetupRules rules{status, config, cal, nullptr};
    DriveModeEntry entry{status, config, fixed, rules};
};
}

// The order in which a drive or pulse-align request is refused, first
// failure first, as the window and JSON clients ask.
class tst_DriveModeEntry : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void universalKeepsTheServiceInUse();
};

// The change column holds words separated by spaces, each matched by name in refusals(). A word
// not known there is ignored without notice, and the row would then test the unchanged bench.
void tst_DriveModeEntry::refusals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const int drive = DriveModeEntry::Drive;
    const int align = DriveModeEntry::PulseAlign;
    QTest::newRow("accepted") << drive << "" << 0 << "";
    QTest::newRow("pulse align accepted") << align << "" << 0 << "";
    QTest::newRow("in sequence") << drive << "sequence" << int(ERR_BUSY) << "Device is busy";
    // Of the two running modes tried, a sequence blocks the request as busy, while pulse align
    // gives way to drive.
    QTest::newRow("in pulse align: drive replaces it") << drive << "pulseAlign" << 0 << "";
    QTest::newRow("socket 2 empty") << drive << "socket2" << int(ERR_CUSTOM_MSG) << "Enter meter into socket 2";
    QTest::newRow("not accuracy-capable") << align << "noAccuracy" << int(ERR_BAD_DATA)
                                          << "This device cannot run pulse align";
    // The same two changes give different refusals by mode: pulse align stops at the missing
    // accuracy, drive at the missing amplifiers in the row below.
    QTest::newRow("not accuracy-capable, no synthesizer") << align << "noAccuracy noSynth" << int(ERR_BAD_DATA)
                                                          << "This device cannot run pulse align";
    QTest::newRow("drive without synthesizer") << drive << "noAccuracy noSynth" << int(ERR_BUSY)
                                               << "This device has no amplifiers to drive the socket";
    // Both faults are present, and "Device is busy" shows that the operating mode is checked
    // before the service.
    QTest::newRow("unknown service after the mode") << drive << "sequence unknownService" << int(ERR_BUSY)
                                                    << "Device is busy";
    QTest::newRow("unknown service") << drive << "unknownService" << int(ERR_BAD_DATA) << "Unknown service";
    // Heat is reported although socket 2 is empty too, so the temperature check comes before the
    // sockets.
    QTest::newRow("too hot, socket empty") << drive << "hot socket2" << int(ERR_INTERNAL)
                                           << "Unit is too hot right now. Please let it cool off!";
    QTest::newRow("a unit") << drive << "unit" << int(ERR_INTERNAL) << "Ludran3 cannot enter drive mode";
    QTest::newRow("generator error: drive goes") << drive << "wfgError" << 0 << "";
    // The expected text is a fixed sentence, a blank line, then code and text of the pending error
    // that refusals() creates. The same error lets drive through in the row above.
    QTest::newRow("generator error: pulse align refused")
        << align << "wfgError" << int(ERR_INTERNAL) << "Please fix WFG error and try again.\r\n\r\n6004: WFG";
}

void tst_DriveModeEntry::refusals()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(int, code);
    QFETCH(QString, text);
    EntryRig rig;
    // Skipping empty parts turns "" into an empty list. contains() on the list compares whole
    // words, so "unit" is not found in "unknownService".
    const QStringList changes = change.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (changes.contains("sequence"))
        rig.status.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    if (changes.contains("pulseAlign"))
        rig.status.operatingMode = PazzikStatus::PZ_MODE_PULSE_ALIGN;
    if (changes.contains("socket2"))
        rig.status.socketMeterStatus[1] = MTR_DISCONNECTED;
    if (changes.contains("noAccuracy"))
        rig.config.accuracyCapable = false;
    if (changes.contains("noSynth"))
        rig.config.synthType = PazzikConfig::NoSynthesizer;
    if (changes.contains("hot"))
        rig.status.unitTooHot = true;
    if (changes.contains("unit"))
        rig.fixed.mainBoardFpgaName = QStringLiteral("Ludran3");
    DriveModeEntry::PendingErrors errors;
    if (changes.contains("wfgError"))
        errors.wfgCalError = ErrorCodeString(6004, QStringLiteral("WFG"));
    // An empty name stands for the service in use, as universalKeepsTheServiceInUse() checks;
    // "Nowhere" yields a service that check() refuses as unknown.
    const Service service = changes.contains("unknownService") ? rig.entry.serviceOf(QStringLiteral("Nowhere"))
                                                               : rig.entry.serviceOf(QString());
    QString name = QStringLiteral("FL");
    WfgSetup setup;
    const ErrorCodeString result = rig.entry.check(DriveModeEntry::Mode(mode), errors, name, setup, service);
    // The text is compared first, because QCOMPARE leaves the function on a mismatch and the
    // wording says more about which check fired than the code.
    QCOMPARE(result.errorString, text);
    QCOMPARE(result.errorCode, code);
    // The setup went in empty, so a current above zero shows that an accepted request also had its
    // "FL" values filled in.
    if (code == 0)
        QVERIFY(setup.rmsIa > 0);
}

void tst_DriveModeEntry::universalKeepsTheServiceInUse()
{
    EntryRig rig;
    QCOMPARE(rig.entry.serviceOf(QStringLiteral("Universal")).serviceName(), rig.status.activeService);
    QCOMPARE(rig.entry.serviceOf(QString()).serviceName(), rig.status.activeService);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file;
// without it the meta-object code would be missing at link time.
ORVANE_TEST_GUILESS_MAIN(tst_DriveModeEntry)
#include "tst_DriveModeEntry.moc"
