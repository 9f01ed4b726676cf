/*
 * Runs the manual mode menu, where the first two tiles name a page and the fourth and fifth start
 * work on the instrument directly. A quick test passes the session check, builds its sequence from
 * the present load and, for a station without a database record, asks the user and completes the
 * station data first. The sequence is requested after the core has accepted that station. Replies
 * with an error code end in reportFailure.
 */
#include "u_ManualMenu.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Ui_u_Menu.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {
const QString manualMenuPictures = QStringLiteral(":/resources/images/MenuButtons/02_ManualMode/");

// One pass of a meter accuracy test with tolerance 0.5. The default tag is taken last, when the
// fields above are already set.
TestSetup accuracyTest(const QString& load, qint32 pulses, double weight)
{
    TestSetup test;
    test.testType = TestSetup::MeterAccuracy;
    test.wfgSetupName = load;
    test.mtTolerance = 0.5;
    test.mtTargetPulses = pulses;
    test.mtWeight = weight;
    test.testIterations = 1;
    test.mtTag = test.getDefaultTag();
    return test;
}
}

u_ManualMenu::u_ManualMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_ManualMenu"));
    setMenu(QStringLiteral("MANUAL MODE MENU"), true,
            {{QStringLiteral("METER TEST"), manualMenuPictures + QStringLiteral("01_MeterTest.png"), QStringLiteral("u_MeterTestSetup"), true},
             {QStringLiteral("CT TEST"), manualMenuPictures + QStringLiteral("02_CTTest.png"), QStringLiteral("u_CtTestSetup"), true},
             {},
             {QStringLiteral("QUICK TEST"), manualMenuPictures + QStringLiteral("04_QuickTest.png"), QString(), false},
             {QStringLiteral("PULSE ALIGN"), manualMenuPictures + QStringLiteral("05_PulseAlign.png"), QString(), false}});
}

// The base must run first: it fills the boxes and sets their enabled states, which are then
// narrowed here. With a station chosen, the station itself can't be switched on this page, and
// form and service stay open just where the record leaves them undecided. A station with form 9
// and service "Universal" thus has its form box off and its service box on.
void u_ManualMenu::processShowEvent()
{
    u_Menu::processShowEvent();
    const MeterStation& station = getMeterStationInfo();
    const bool chosen = !station.meterStationId.isEmpty();
    ui->cmbStation->setEnabled(!chosen);
    ui->btnGpsLocate->setEnabled(!chosen);
    ui->btnEdit->setEnabled(chosen);
    ui->cmbMeterForm->setEnabled(chosen ? station.meter.meterForm == 0 : true);
    ui->cmbService->setEnabled(chosen ? station.stationService == QLatin1String("Universal")
                                      : ui->cmbService->count() > 0);
}

// On customer load the sequence is an accuracy test (CL, 3 pulses), a CT test and a site scan.
// Otherwise it is three accuracy tests: FL with 5 pulses and weight 3.0, then LL and PF with 1
// pulse and weight 1.0 each.
Sequence u_ManualMenu::quickTestSequence() const
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("QUICK TEST");
    sequence.tolerance = 0.5;
    if (isCustomerLoad()) {
        TestSetup accuracy = accuracyTest(QStringLiteral("CL"), 3, 1.0);
        TestSetup ct;
        bool calibratedProbe = false;
        // One calibrated probe is enough to choose the ratio and burden test; with none, burden
        // alone is tested.
        for (const ProbeCalStruct_1_1_1& probe : getPrevSystemStatus().probes)
            calibratedProbe = calibratedProbe || probe.calibrated;
        ct.testType = calibratedProbe ? TestSetup::CtRatioAndBurden : TestSetup::CtBurden;
        ct.testIterations = 1;
        ct.mtTag = ct.getDefaultTag();
        TestSetup scan;
        scan.testType = TestSetup::SiteScanSimple;
        sequence.setups = {accuracy, ct, scan};
    } else {
        sequence.setups = {accuracyTest(QStringLiteral("FL"), 5, 3.0), accuracyTest(QStringLiteral("LL"), 1, 1.0),
                           accuracyTest(QStringLiteral("PF"), 1, 1.0)};
    }
    // The indexes follow the final order in the list (0, 1, 2), so they are set on the list's own
    // copies once it is complete.
    for (int i = 0; i < sequence.setups.size(); ++i)
        sequence.setups[i].testIndex = i;
    return sequence;
}

void u_ManualMenu::reportFailure(const ErrorCodeString& error)
{
    if (error.errorCode != 0)
        showErrorMsg(errorText(error), 0);
}

void u_ManualMenu::on_btnMenu4_clicked()
{
    if (!verifyTestSession())
        return;
    const Sequence sequence = quickTestSequence();
    // The sequence is captured by value, because the reply to the station request below may call
    // start after this function has returned.
    const auto start = [this, sequence] {
        request(&u_MainWindow::gotoSequenceModeReq, sequence, [this](ErrorCodeString error) { reportFailure(error); });
    };
    // A record key other than 0 means the station is in the database, so there is nothing to ask.
    if (getMeterStationInfo().recordKey != 0) {
        start();
        return;
    }
    const QString question = QStringLiteral("Blank site detected. Results will be associated with an auto-generated "
                                            "site. Are you sure you want to proceed?");
    if (showYesNoMsgBox(question, QStringLiteral("Yes"), QStringLiteral("No"), true) != QDialog::Accepted)
        return;

    MeterStation station = getMeterStationInfo();
    const bool customerLoad = isCustomerLoad();
    double kh = station.meter.meterKh;
    const QString proposed = numToStringFmt(MeterFormInfo(quint8(station.meter.meterForm)).kh(), 2);
    // The prompt proposes the meter form's Kh with two decimals. Kh changes when the prompt is
    // accepted, and Kt is then made equal to the Kh the station holds.
    if (showPromptBoxDouble(QStringLiteral("Please enter the Kh / Kt of the meter: "), kh, proposed) == QDialog::Accepted)
        station.meter.meterKh = kh;
    station.meter.meterKt = station.meter.meterKh;
    if (customerLoad) {
        for (Ct& ct : station.ct) {
            for (CtRatio& ratio : ct.ctRatios) {
                // Only the ratio selected as the CT's default is overwritten; its other ratios
                // keep their values.
                if (ratio.ctRatioIndex == ct.ctDefaultRatioIndex) {
                    ratio.priNoml = 0;
                    ratio.secNoml = 5;
                }
            }
        }
    }
    // The test starts from the reply, so that it runs against the completed station. If the core
    // refuses the station, the error is shown and no sequence is requested.
    request(&u_MainWindow::setStationReq, station, [this, start](ErrorCodeString error) {
        if (error.errorCode != 0) {
            reportFailure(error);
            return;
        }
        start();
    });
}

// Pulse alignment uses the load name CL on customer load and FL otherwise, together with a
// default-constructed WfgSetup.
void u_ManualMenu::on_btnMenu5_clicked()
{
    const QString load = isCustomerLoad() ? QStringLiteral("CL") : QStringLiteral("FL");
    request(&u_MainWindow::gotoPulseAlignModeReq, load, WfgSetup(),
            [this](ErrorCodeString error) { reportFailure(error); });
}
