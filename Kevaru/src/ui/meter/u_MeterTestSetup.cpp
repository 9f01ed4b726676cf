/*
 * Collects the parameters of a hand-made meter test and turns them into a sequence for the core.
 * The constructor wires the form and loads defaults; after that each status fills the meter
 * fields, the load boxes enable their own pulse, weight and iteration boxes, and the five
 * test-type buttons pick the parameter page. START runs buildSequence, which calls createMeterTest
 * once per ticked load, and sends the result, storing the station first when it has no record yet.
 * LoadType ties the parts together: it indexes the load table, the box lists and the load check
 * boxes, so their orders must agree.
 */
#include "u_MeterTestSetup.h"

#include "Ui_u_MeterTestSetup.h"
#include "ui/ct/u_CtResultPage.h"
#include "ui/u_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <algorithm>
#include <cmath>

namespace {
// The weight is a starting value for every test type; createMeterTest replaces it with the weight
// box for accuracy tests, so the 3.0 of FL reaches the other types alone.
struct LoadInfo
{
    const char* wfgSetupName;
    double weight;
};
// Indexed by LoadType.
const LoadInfo loads[] = {{"CL", 1.0}, {"FL", 3.0}, {"LL", 1.0}, {"PF", 1.0}, {"PFL", 1.0}};

// Both texts serve as combo entries and as search keys for findText, which compares whole strings,
// so they must keep the two decimals that systemStatusUpdated also uses.
const QString taItemHigh = QStringLiteral("5.00");
const QString taItemLow = QStringLiteral("2.50");

// Pulses per revolution of a stored meter: Kh over Kt without its fraction,
// kept in the box's range. A Kt of 0 gives no finite quotient; the box then
// shows its minimum rather than a value made up from an overflow.
void showPulsesPerRev(QSpinBox* box, double kh, double kt)
{
    // A Kh of 7 over a Kt of 2 gives 3.5, which is shown as 3 if the box's range allows it.
    const double quotient = kh / kt;
    const double whole = std::isfinite(quotient) ? std::trunc(quotient) : double(box->minimum());
    // The clamp works on doubles before the cast, because converting a quotient beyond the int
    // range would be undefined.
    box->setValue(int(qBound(double(box->minimum()), whole, double(box->maximum()))));
}
}

// The order matters here: the widgets must exist before the lists are filled, and the lists before
// loadDefaultValue, which indexes them through updateAccStackPage.
u_MeterTestSetup::u_MeterTestSetup(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_MeterTestSetup)
{
    setObjectName(QStringLiteral("u_MeterTestSetup"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("MANUAL METER TEST");
    pageState.btnTxt[F4] = QStringLiteral("PULSE ALIGN");
    pageState.btnEna[F4] = true;
    pageState.btnTxt[F5] = QStringLiteral("START");
    pageState.btnEna[F5] = true;

    // Each list follows LoadType, so at(load) finds the box of that load. A new load needs an
    // entry here, in loads and in loadBoxes.
    grpPulses = {ui->spnPulsesCLAcc, ui->spnPulsesFLAcc, ui->spnPulsesLLAcc, ui->spnPulsesPFAcc, ui->spnPulsesPFLAcc};
    grpWeight = {ui->spnWeightCLAcc, ui->spnWeightFLAcc, ui->spnWeightLLAcc, ui->spnWeightPFAcc, ui->spnWeightPFLAcc};
    grpIter = {ui->spnIterCLAcc, ui->spnIterFLAcc, ui->spnIterLLAcc, ui->spnIterPFAcc, ui->spnIterPFLAcc};

    // The position of a button in this list is also the index of its page in the stacked widget,
    // in the order of MeterTestType.
    const QList<QRadioButton*> types = {ui->rdoAccuracy, ui->rdoTimedRun, ui->rdoTimedReg, ui->rdoDemand,
                                        ui->rdoEnergy};
    initExclRdoButtons(types);
    for (int index = 0; index < types.size(); ++index) {
        QRadioButton* button = types.at(index);
        // The clicked signal comes from the user and not from setChecked, which is why
        // loadDefaultValue has to select the page itself.
        connect(button, &QRadioButton::clicked, this, [this, button, index] {
            if (button->isChecked())
                ui->stackedWidget->setCurrentIndex(index);
        });
    }
    initTabGrpOrder({ui->spnKh, ui->chkCL, ui->rdoAccuracy, ui->spnPulsesCLAcc, ui->teDurationTmdRun,
                     ui->teDurationTmdReg, ui->teIntervalDem, ui->spnEnergyDlv});
    // Connects the on_chkCL_toggled family by object name, so it can work only once setupUi has
    // created the widgets. Renaming a check box or its slot silently breaks the link.
    QMetaObject::connectSlotsByName(this);
    loadDefaultValue();
    installKeypadFilter();
}

u_MeterTestSetup::~u_MeterTestSetup()
{
    delete ui;
}

// Returned in LoadType order, which also makes keys 1 to 5 match CL to PFL.
QVector<QAbstractButton*> u_MeterTestSetup::loadBoxes() const
{
    return {ui->chkCL, ui->chkFL, ui->chkLL, ui->chkPF, ui->chkPFL};
}

// Puts the page into its starting state: CL ticked alone, the accuracy page in front, tolerances
// of 0.5 and no warm-up. It can be called again later, since it sets the enabled state of the
// demand times as well as their values.
void u_MeterTestSetup::loadDefaultValue()
{
    const QVector<QAbstractButton*> boxes = loadBoxes();
    for (int load = CL; load <= PFL; ++load) {
        boxes.at(load)->setChecked(load == CL);
        // Called directly because setChecked emits toggled only on a change; a box that already
        // has the wanted state would otherwise leave its three parameter boxes untouched.
        updateAccStackPage(LoadType(load), load == CL);
    }
    ui->rdoAccuracy->setChecked(true);
    ui->stackedWidget->setCurrentIndex(ACC);

    const QTime zero(0, 0, 0);
    const QTime oneMinute(0, 1, 0);
    ui->spnTolAcc->setValue(0.5);
    ui->teWarmTimeAcc->setTime(zero);
    ui->spnTolTmdRun->setValue(0.5);
    ui->spnIterTmdRun->setValue(1);
    ui->teWarmTimeTmdRun->setTime(zero);
    ui->teDurationTmdRun->setTime(oneMinute);
    ui->spnTolTmdReg->setValue(0.5);
    ui->spnIterTmdReg->setValue(1);
    ui->teWarmTimeTmdReg->setTime(zero);
    ui->teDurationTmdReg->setTime(oneMinute);
    ui->teIntervalDem->setTime(QTime(0, 15, 0));
    ui->teSubIntervalDem->setTime(QTime(0, 3, 0));
    ui->teIntervalDem->setEnabled(true);
    ui->teSubIntervalDem->setEnabled(true);
    ui->chkSyncToClock->setChecked(false);
    ui->spnTolDem->setValue(0.5);
    ui->spnIterDem->setValue(1);
    ui->teWarmTimeDem->setTime(zero);
    ui->spnTolEnergyDlv->setValue(0.5);
    ui->spnEnergyDlv->setValue(10.0);
    ui->teWarmEnergyDlv->setTime(zero);
}

// Ticking a load again resets its parameters to 1, so values entered before it was unticked are
// not restored. A load outside CL to PFL is ignored.
void u_MeterTestSetup::updateAccStackPage(LoadType load, bool enabled)
{
    if (load < CL || load > PFL)
        return;
    // The boxes clamp: pulses and iterations stay at 1, the weight becomes 0.
    const int value = enabled ? 1 : 0;
    grpPulses.at(load)->setValue(value);
    grpWeight.at(load)->setValue(value);
    grpIter.at(load)->setValue(value);
    grpPulses.at(load)->setEnabled(enabled);
    grpWeight.at(load)->setEnabled(enabled);
    grpIter.at(load)->setEnabled(enabled);
}

void u_MeterTestSetup::on_chkCL_toggled(bool checked)
{
    updateAccStackPage(CL, checked);
}

void u_MeterTestSetup::on_chkFL_toggled(bool checked)
{
    updateAccStackPage(FL, checked);
}

void u_MeterTestSetup::on_chkLL_toggled(bool checked)
{
    updateAccStackPage(LL, checked);
}

void u_MeterTestSetup::on_chkPF_toggled(bool checked)
{
    updateAccStackPage(PF, checked);
}

void u_MeterTestSetup::on_chkPFL_toggled(bool checked)
{
    updateAccStackPage(PFL, checked);
}

// Synchronised, both times are locked at 15 minutes, so the sub-interval equals the interval;
// released, they return to 15 and 3 minutes. Being tied to clicked, this does not run when
// loadDefaultValue clears the box, which therefore repeats these settings.
void u_MeterTestSetup::on_chkSyncToClock_clicked(bool checked)
{
    ui->teIntervalDem->setEnabled(!checked);
    ui->teSubIntervalDem->setEnabled(!checked);
    ui->teIntervalDem->setTime(QTime(0, 15, 0));
    ui->teSubIntervalDem->setTime(checked ? QTime(0, 15, 0) : QTime(0, 3, 0));
}

// For a stored station the meter fields mirror the status and are locked, so each update
// overwrites them. Without a station id the group is open for typing, and the early return keeps
// an update from wiping what the user has entered.
void u_MeterTestSetup::systemStatusUpdated(const KevaruStatus& status)
{
    const MeterStation& station = status.stationInfo;
    const Meter& meter = station.meter;
    ui->txtForm->setText(QString::number(meter.meterForm) + meter.meterBase);
    ui->txtService->setText(station.stationService);
    const bool stored = !station.meterStationId.isEmpty();
    ui->grpbxMeter->setEnabled(!stored);
    if (!stored)
        return;
    ui->spnKh->setValue(meter.meterKh);
    const QString ta = numToStringFmt(meter.meterTA, 2);
    // The list is rebuilt only when it does not already hold just this value, which avoids
    // clearing the combo at every status.
    if (ui->cmbTA->count() != 1 || ui->cmbTA->itemText(0) != ta) {
        ui->cmbTA->clear();
        ui->cmbTA->addItem(ta);
    }
    showPulsesPerRev(ui->spnPulsesPerRev, meter.meterKh, meter.meterKt);
    ui->txtSerialNo->setText(meter.meterSerial);
}

// Prepares the fields for entry when the page is to be refreshed. Kh is taken from the station
// only while its box is 0, so a value typed earlier survives.
void u_MeterTestSetup::processShowEvent()
{
    if (!refreshPage)
        return;
    const MeterStation& station = getMeterStationInfo();
    if (ui->spnKh->value() == 0)
        ui->spnKh->setValue(station.meter.meterKh);
    // A stored station's meter is what the status just showed: its TA and
    // serial stay. The fresh entry is for a meter typed in by hand.
    if (station.meterStationId.isEmpty()) {
        const QString remembered = ui->cmbTA->currentText();
        ui->cmbTA->clear();
        ui->cmbTA->addItems({taItemHigh, taItemLow});
        // With nothing remembered the choice is 2.50. A remembered text that is not in the list,
        // such as 10.00 from a stored meter, gives -1, which becomes index 0 and so 5.00.
        const int index = ui->cmbTA->findText(remembered.isEmpty() ? taItemLow : remembered);
        ui->cmbTA->setCurrentIndex(qMax(0, index));
        ui->txtSerialNo->clear();
    }
    ui->spnKh->setFocus();
}

// Returns whether the key was used up. Digits 1 to 5 count as used even when the focus lies
// outside the load group, where they change nothing; inside it they flip a box, and its toggled
// slot then updates the parameters.
bool u_MeterTestSetup::processKeyEvent(qint32 key)
{
    if (key >= Qt::Key_1 && key <= Qt::Key_5) {
        const QWidget* focus = focusWidget();
        if (focus && ui->grpbxTestLoads->isAncestorOf(focus)) {
            QAbstractButton* box = loadBoxes().at(key - Qt::Key_1);
            box->setChecked(!box->isChecked());
        }
        return true;
    }
    switch (key) {
    case Qt::Key_F4:
        startPulseAlignTest();
        return true;
    case Qt::Key_F5:
        startMeterTest();
        return true;
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_ManualMenu"), false);
        return true;
    default:
        return false;
    }
}

// Builds one test for one load from the boxes of the given type. The load indexes the table
// unchecked, so it must lie between CL and PFL. The warm-up time is read for MeterDrive alone;
// other types ignore it.
TestSetup u_MeterTestSetup::createMeterTest(TestSetup::TestType type, LoadType load, int warmUpSeconds) const
{
    TestSetup test;
    test.testType = type;
    test.wfgSetupName = QLatin1String(loads[load].wfgSetupName);
    test.mtWeight = loads[load].weight;
    test.mtTag = test.getDefaultTag().replace(QStringLiteral("DRIVE"), QStringLiteral("WARMUP"));
    // The combo's index is cast straight to the enum, so the entries must stand in the order of
    // MeasureType.
    test.mtMeasureType = TestSetup::MeasureType(ui->cmbMeasType->currentIndex());
    switch (type) {
    case TestSetup::MeterAccuracy:
        test.mtTolerance = ui->spnTolAcc->value();
        test.mtTargetPulses = grpPulses.at(load)->value();
        test.mtWeight = grpWeight.at(load)->value();
        test.testIterations = grpIter.at(load)->value();
        break;
    case TestSetup::MeterDrive:
        test.mtTargetSeconds = warmUpSeconds;
        break;
    case TestSetup::MeterTimeRun:
        test.mtTargetSeconds = extractSeconds(ui->teDurationTmdRun);
        test.testIterations = ui->spnIterTmdRun->value();
        test.mtTolerance = ui->spnTolTmdRun->value();
        break;
    case TestSetup::MeterTimedRegister:
        test.mtTargetSeconds = extractSeconds(ui->teDurationTmdReg);
        test.testIterations = ui->spnIterTmdReg->value();
        test.mtTolerance = ui->spnTolTmdReg->value();
        break;
    case TestSetup::MeterEnergyDelivery:
        test.mtTargetEnergyDeliver = ui->spnEnergyDlv->value();
        test.mtTolerance = ui->spnTolEnergyDlv->value();
        break;
    case TestSetup::MeterDemand:
        test.mtTargetIntervalSeconds = extractSeconds(ui->teIntervalDem);
        test.mtTargetSubIntervalSeconds = extractSeconds(ui->teSubIntervalDem);
        test.mtSyncToClock = ui->chkSyncToClock->isChecked();
        test.testIterations = ui->spnIterDem->value();
        test.mtTolerance = ui->spnTolDem->value();
        break;
    default:
        break;
    }
    return test;
}

// Puts the tests in LoadType order, after an optional warm-up drive. With 30 seconds of warm-up
// and FL and PF ticked, the result is a drive at FL followed by the FL and PF tests, indexed 0, 1
// and 2. With CL ticked as well, no drive is added and the tests are CL, FL and PF.
Sequence u_MeterTestSetup::buildSequence() const
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("METER TEST MANUAL MODE");
    sequence.deviceType = Sequence::FEXO19;

    // Keeps a test type together with its own warm-up and tolerance boxes, so that one search for
    // the checked button settles all three.
    struct Choice
    {
        QRadioButton* button;
        TestSetup::TestType type;
        QTimeEdit* warmUp;
        QDoubleSpinBox* tolerance;
    };
    const Choice choices[] = {
        {ui->rdoAccuracy, TestSetup::MeterAccuracy, ui->teWarmTimeAcc, ui->spnTolAcc},
        {ui->rdoTimedRun, TestSetup::MeterTimeRun, ui->teWarmTimeTmdRun, ui->spnTolTmdRun},
        {ui->rdoTimedReg, TestSetup::MeterTimedRegister, ui->teWarmTimeTmdReg, ui->spnTolTmdReg},
        {ui->rdoDemand, TestSetup::MeterDemand, ui->teWarmTimeDem, ui->spnTolDem},
        {ui->rdoEnergy, TestSetup::MeterEnergyDelivery, ui->teWarmEnergyDlv, ui->spnTolEnergyDlv},
    };
    // One button is always checked; the first stands in should none be.
    Choice chosen = choices[0];
    for (const Choice& choice : choices) {
        if (choice.button->isChecked()) {
            chosen = choice;
            break;
        }
    }
    const int warmUpSeconds = extractSeconds(chosen.warmUp);
    sequence.tolerance = chosen.tolerance->value();

    const QVector<QAbstractButton*> boxes = loadBoxes();
    if (warmUpSeconds > 0 && !ui->chkCL->isChecked())
        sequence.setups << createMeterTest(TestSetup::MeterDrive, FL, warmUpSeconds);
    for (int load = CL; load <= PFL; ++load) {
        if (boxes.at(load)->isChecked())
            sequence.setups << createMeterTest(chosen.type, LoadType(load), 0);
    }
    // Numbered once the list is complete, so the warm-up, when present, takes index 0 and the load
    // tests move up by one.
    for (int index = 0; index < sequence.setups.size(); ++index)
        sequence.setups[index].testIndex = index;
    return sequence;
}

// A code of 0 means success and shows nothing, so this can serve as the reply to any request.
void u_MeterTestSetup::showRequestError(const ErrorCodeString& error)
{
    if (error.errorCode != 0)
        showErrorMsg(u_CtResultPage::requestErrorText(error), 0);
}

// Checks come before any request: a ticked load, then the test session. A station with a record
// key goes straight to the sequence; otherwise the user must agree, the station is sent, and the
// sequence follows only if that succeeded.
void u_MeterTestSetup::startMeterTest()
{
    const QVector<QAbstractButton*> boxes = loadBoxes();
    const bool anyLoad = std::any_of(boxes.begin(), boxes.end(), [](QAbstractButton* b) { return b->isChecked(); });
    if (!anyLoad) {
        showInfoMsg(QStringLiteral("Make sure there is at least one load type selected"), 0);
        return;
    }
    if (!verifyTestSession())
        return;
    // Built before the question is asked and captured by value below, so the reply can still use
    // it after this function has returned.
    const Sequence sequence = buildSequence();
    const auto reply = [this](ErrorCodeString error) { showRequestError(error); };

    const MeterStation& current = getMeterStationInfo();
    if (current.recordKey != 0) {
        request(&u_MainWindow::gotoSequenceModeReq, sequence, reply);
        return;
    }
    if (!showYesNoMsgBox(QStringLiteral("Blank site detected. Results will be associated with an auto-generated "
                                        "site. Are you sure you want to proceed?"),
                         QStringLiteral("Yes"), QStringLiteral("No"), true))
        return;
    // A copy, so the typed meter values reach the core through the request and leave the page's
    // station information unchanged.
    MeterStation station = getMeterStationInfo();
    station.meter.recordKey = 0;
    station.meter.meterKh = ui->spnKh->value();
    // The box starts at 1, so the quotient is always defined.
    station.meter.meterKt = ui->spnKh->value() / double(ui->spnPulsesPerRev->value());
    station.meter.meterSerial = ui->txtSerialNo->text();
    station.meter.meterTA = ui->cmbTA->currentText().toDouble();
    request(&u_MainWindow::setStationReq, station, [this, sequence, reply](ErrorCodeString error) {
        if (error.errorCode != 0) {
            showRequestError(error);
            return;
        }
        request(&u_MainWindow::gotoSequenceModeReq, sequence, reply);
    });
}

// Unlike START, this needs neither a ticked load nor a station record: the load name depends on
// isCustomerLoad alone, and the waveform setup is passed default-constructed.
void u_MeterTestSetup::startPulseAlignTest()
{
    const QString load = isCustomerLoad() ? QStringLiteral("CL") : QStringLiteral("FL");
    request(&u_MainWindow::gotoPulseAlignModeReq, load, WfgSetup(),
            [this](ErrorCodeString error) { showRequestError(error); });
}
