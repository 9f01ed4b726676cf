/*
 * A service page with four tabs for switching and watching the GFCI and MITM hardware. Status
 * updates refresh only the readings and indicators; the editable fields are filled when a tab is
 * shown through showTab or when F3 is pressed, so typing is not overwritten by the stream of
 * updates. F4 sends the current tab's fields to the core, and F5 moves to the next tab. Tabs are
 * known by index throughout, from 0 for PROX STRUCT to 3 for MITM, so their order ties the methods
 * together.
 */
#include "u_UtilityGfci.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/system/InfoFields.h"
#include "ui/settings/OptionFormParts.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace GfciForm {
QCheckBox* check(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A radio button used as a lamp: the user cannot change it, but setChecked from code still can.
QRadioButton* indicator(QWidget* parent, const char* name, const QString& text)
{
    auto* rdo = new QRadioButton(text, parent);
    rdo->setObjectName(QLatin1String(name));
    rdo->setCheckable(true);
    // Buttons with one parent normally exclude each other, and a checked one cannot simply be
    // unchecked. Turning this off lets several lamps be lit at once and each go out by itself.
    rdo->setAutoExclusive(false);
    rdo->setEnabled(false);
    return rdo;
}

QLabel* text(QWidget* parent, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}

// The later function runs a step after a delay. Giving the timer this page as its context cancels
// a waiting step if the page is destroyed, so the step never runs on a dead object.
u_UtilityGfci::u_UtilityGfci(u_MainWindow* window)
    : u_Page(window), later([this](int ms, std::function<void()> step) { QTimer::singleShot(ms, this, std::move(step)); })
{
    setObjectName(QStringLiteral("u_UtilityGfci"));
    buildForm();
    pageState.pageTitle = QStringLiteral("UTILITY GFCI");
    installKeypadFilter();
    setFirstFocus(chk12V);
    // Names one box from each group of inputs: pull-ups, diode, CP line, relays and ground fault.
    initTabGrpOrder({chk12V, chkDiode, chk2740, chkDornelRelayEnable, chkIsEnabled});
    // These three keep the actuator boxes to one at a time. They listen to clicked, which
    // setChecked does not send, so clearing the other boxes sets off no further calls.
    connect(chkCcs1ActLock, &QCheckBox::clicked, this, &u_UtilityGfci::on_chkCcs1ActLock_clicked);
    connect(chkCcs2ActLock, &QCheckBox::clicked, this, &u_UtilityGfci::on_chkCcs2ActLock_clicked);
    connect(chkTeslaActLock, &QCheckBox::clicked, this, &u_UtilityGfci::on_chkTeslaActLock_clicked);
    // This signal also comes for a click on the tab already shown, which refills its fields. It
    // carries -1 when no tab is under the pointer; showTab ignores that.
    connect(tabWidget, &QTabWidget::tabBarClicked, this, &u_UtilityGfci::on_tabWidget_tabBarClicked);
}

void u_UtilityGfci::buildForm()
{
    resize(1000, 500);
    tabWidget = InfoFields::tabWidget(this);
    // The order of these calls fixes the indexes that showTab and processKeyEvent test; a tab
    // moved or inserted here must be followed there and in the key table.
    tabWidget->addTab(buildProxTab(), QStringLiteral("PROX STRUCT"));
    tabWidget->addTab(buildRelaysTab(), QStringLiteral("RELAYS"));
    tabWidget->addTab(buildGroundFaultTab(), QStringLiteral("GROUND FAULT"));
    tabWidget->addTab(buildMitmTab(), QStringLiteral("MITM"));
    // Only the starting index, with no key texts set; processShowEvent goes to tab 0 through
    // showTab when refreshPage is set.
    tabWidget->setCurrentIndex(3);
}

QWidget* u_UtilityGfci::buildProxTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabSwVer"));
    auto* grid = new QGridLayout(tab);
    // Proximity and the two CP levels may be negative, so their range runs both ways; frequency
    // and duty cycle start at 0.
    spnProx = InfoFields::displayNumber(tab, "spnProx", 3, -99999, 99999, QStringLiteral("V"));
    spnCpHigh = InfoFields::displayNumber(tab, "spnCpHigh", 3, -99999, 99999, QStringLiteral("V"));
    spnCpLow = InfoFields::displayNumber(tab, "spnCpLow", 3, -99999, 99999, QStringLiteral("V"));
    spnCpFreq = InfoFields::displayNumber(tab, "spnCpFreq", 3, 0, 99999, QStringLiteral("Hz"));
    spnCpDC = InfoFields::displayNumber(tab, "spnCpDC", 3, 0, 99999, QStringLiteral("%"));
    InfoFields::row(grid, 0, "lblProxV", QStringLiteral("PROXIMITY:"), spnProx);
    InfoFields::row(grid, 1, "lblCpHigh", QStringLiteral("CP HIGH:"), spnCpHigh);
    InfoFields::row(grid, 2, "lblCpLow", QStringLiteral("CP LOW:"), spnCpLow);
    InfoFields::row(grid, 3, "lblCpFreq", QStringLiteral("CP FREQUENCY:"), spnCpFreq);
    InfoFields::row(grid, 4, "lblCpDC", QStringLiteral("CP DUTY CYCLE:"), spnCpDC);

    auto* prox = FormParts::named<QGroupBox>(tab, QStringLiteral("grpProx"));
    auto* proxRow = new QHBoxLayout(prox);
    // Plain check boxes, so no pull-up excludes another and any mix can be sent.
    chk0V = GfciForm::check(prox, "chk0V", QStringLiteral("0V"));
    chk5V = GfciForm::check(prox, "chk5V", QStringLiteral("5V"));
    chk12V = GfciForm::check(prox, "chk12V", QStringLiteral("12V"));
    for (QCheckBox* box : {chk0V, chk5V, chk12V})
        proxRow->addWidget(box);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("PROXIMITY:")), 0, 2);
    grid->addWidget(prox, 0, 3);

    auto* cp = FormParts::named<QGroupBox>(tab, QStringLiteral("grpCpLine"));
    auto* cpGrid = new QGridLayout(cp);
    chk2740 = GfciForm::check(cp, "chk2740", QStringLiteral("2740 ohms"));
    chk1300 = GfciForm::check(cp, "chk1300", QStringLiteral("1300 ohms"));
    chk1000 = GfciForm::check(cp, "chk1000", QStringLiteral("1000 ohms"));
    chk270 = GfciForm::check(cp, "chk270", QStringLiteral("270 ohms"));
    chk130 = GfciForm::check(cp, "chk130", QStringLiteral("130 ohms"));
    int i = 0;
    for (QCheckBox* box : {chk2740, chk1300, chk1000, chk270, chk130}) {
        // Three boxes to a row: index 2 lands in row 0, column 2, and index 3 (270 ohms) in row 1,
        // column 0.
        cpGrid->addWidget(box, i / 3, i % 3);
        ++i;
    }
    grid->addWidget(GfciForm::text(tab, QStringLiteral("CP LINE:")), 1, 2);
    // Spans two grid rows so that both rows of boxes fit beside the readings on the left; the
    // diode group does the same below it.
    grid->addWidget(cp, 1, 3, 2, 1);

    auto* diode = FormParts::named<QGroupBox>(tab, QStringLiteral("grpDiode"));
    auto* diodeRow = new QHBoxLayout(diode);
    chkDiode = GfciForm::check(diode, "chkDiode", QStringLiteral("DIODE FAULT"));
    diodeRow->addWidget(chkDiode);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("DIODE FAULT RELAY:")), 3, 2);
    grid->addWidget(diode, 3, 3, 2, 1);
    grid->setRowStretch(5, 1);
    return tab;
}

QWidget* u_UtilityGfci::buildRelaysTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabSerNum"));
    auto* grid = new QGridLayout(tab);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("CONTROL:")), 0, 0);
    chkDornelRelayEnable = GfciForm::check(tab, "chkDornelRelayEnable", QStringLiteral("DORNEL RELAY ENABLE"));
    chkCanRelayEnable = GfciForm::check(tab, "chkCanRelayEnable", QStringLiteral("CAN RELAY ENABLE"));
    grid->addWidget(chkDornelRelayEnable, 1, 0);
    grid->addWidget(chkCanRelayEnable, 2, 0);
    auto* actuators = new QGroupBox(QStringLiteral("Actuator Control (one at a time)"), tab);
    actuators->setObjectName(QStringLiteral("grpActuators"));
    auto* column = new QVBoxLayout(actuators);
    column->setContentsMargins(10, 28, 10, 8); // clear of the group's title
    chkCcs1ActLock = GfciForm::check(actuators, "chkCcs1ActLock", QStringLiteral("CCS1 ACTUATOR LOCK"));
    chkCcs2ActLock = GfciForm::check(actuators, "chkCcs2ActLock", QStringLiteral("CCS2 ACTUATOR LOCK"));
    chkTeslaActLock = GfciForm::check(actuators, "chkTeslaActLock", QStringLiteral("TESLA ACTUATOR LOCK"));
    for (QCheckBox* box : {chkCcs1ActLock, chkCcs2ActLock, chkTeslaActLock})
        column->addWidget(box);
    // Covers rows 3 to 5, the rows in which the loop below places the three lock indicators, so
    // the locks and their feedback stand side by side.
    grid->addWidget(actuators, 3, 0, 3, 1);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("(Rev B)")), 3, 1);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("SW FEEDBACK:")), 0, 2);
    rdoDornelRelay = GfciForm::indicator(tab, "rdoDornelRelay", QStringLiteral("DORNEL RELAY"));
    rdoCanRelay = GfciForm::indicator(tab, "rdoCanRelay", QStringLiteral("CAN RELAY"));
    rdoCcs1Locked = GfciForm::indicator(tab, "rdoCcs1Locked", QStringLiteral("CCS1 LOCKED"));
    rdoCcs2Locked = GfciForm::indicator(tab, "rdoCcs2Locked", QStringLiteral("CCS2 LOCKED"));
    rdoTeslaLocked = GfciForm::indicator(tab, "rdoTeslaLocked", QStringLiteral("TESLA LOCKED"));
    // Starts below the heading: the two relays take rows 1 and 2, the locks rows 3 to 5.
    int row = 1;
    for (QRadioButton* rdo : {rdoDornelRelay, rdoCanRelay, rdoCcs1Locked, rdoCcs2Locked, rdoTeslaLocked})
        grid->addWidget(rdo, row++, 2);
    grid->setRowStretch(6, 1);
    return tab;
}

QWidget* u_UtilityGfci::buildGroundFaultTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabGfciFault"));
    auto* grid = new QGridLayout(tab);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("GFCI FAULT PARAMETERS:")), 0, 0, 1, 2);
    chkIsEnabled = GfciForm::check(tab, "chkIsEnabled");
    chkIsUsingDcChannel = GfciForm::check(tab, "chkIsUsingDcChannel");
    chkIsFullScaled = GfciForm::check(tab, "chkIsFullScaled");
    InfoFields::row(grid, 1, "lblIsEnabled", QStringLiteral("IS ENABLED:"), chkIsEnabled);
    InfoFields::row(grid, 2, "lblIsUsingDc", QStringLiteral("USING DC CHANNEL:"), chkIsUsingDcChannel);
    InfoFields::row(grid, 3, "lblIsFullScaled", QStringLiteral("IS FULL SCALED:"), chkIsFullScaled);
    spnGfciVoltage = InfoFields::displayNumber(tab, "spnGfciVoltage", 1, 0, 1000, QStringLiteral("V"));
    // The box clamps to 0 to 2 A, so a larger target from the status would show as 2, and F4 would
    // then send 2.
    spnGfciCurrent = InfoFields::displayNumber(tab, "spnGfciCurrent", 3, 0, 2, QStringLiteral("A"));
    // These two are inputs made with the helper for readings, so enabling, focus and arrows are
    // set here explicitly.
    for (QDoubleSpinBox* box : {spnGfciVoltage, spnGfciCurrent}) {
        box->setEnabled(true);
        box->setFocusPolicy(Qt::StrongFocus);
        box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        box->setSingleStep(1);
    }
    // Readings, unlike the two boxes above: systemStatusUpdated writes them and
    // setGfciGroundFaultToCore does not read them.
    spnDpt1 = InfoFields::displayNumber(tab, "spnDpt1", 0, 0, 99999);
    spnDpt2 = InfoFields::displayNumber(tab, "spnDpt2", 0, 0, 99999);
    InfoFields::row(grid, 1, "lblGfciVoltage", QStringLiteral("VOLTAGE:"), spnGfciVoltage, 2);
    InfoFields::row(grid, 2, "lblGfciCurrent", QStringLiteral("CURRENT:"), spnGfciCurrent, 2);
    InfoFields::row(grid, 3, "lblDpt1", QStringLiteral("DPT RANGE:"), spnDpt1, 2);
    InfoFields::row(grid, 4, "lblDpt2", QStringLiteral("DPT FEEDBACK:"), spnDpt2, 2);
    grid->setRowStretch(5, 1);
    return tab;
}

QWidget* u_UtilityGfci::buildMitmTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabMitm"));
    auto* grid = new QGridLayout(tab);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("MITM CONTROL:")), 0, 0);
    chkBtnProxEna = GfciForm::check(tab, "chkBtnProxEna");
    InfoFields::row(grid, 1, "lblBtnProxEna", QStringLiteral("BTN PROX ENABLE:"), chkBtnProxEna);
    grid->addWidget(GfciForm::text(tab, QStringLiteral("MITM SW FEEDBACK:")), 0, 2);
    // Shows the same status flag that fills the check box. The lamp follows each update, while the
    // box keeps the user's choice until it is sent or fetched again.
    rdoBtnProxState = GfciForm::indicator(tab, "rdoBtnProxState", QStringLiteral("BTN PROX STATE"));
    grid->addWidget(rdoBtnProxState, 1, 2);
    spnTemp1 = InfoFields::displayNumber(tab, "spnTemp1", 0, 0, 99999);
    spnTemp2 = InfoFields::displayNumber(tab, "spnTemp2", 0, 0, 99999);
    spnTemp3 = InfoFields::displayNumber(tab, "spnTemp3", 0, 0, 99999);
    InfoFields::row(grid, 2, "lblTemp1", QStringLiteral("TEMP 1:"), spnTemp1, 2);
    InfoFields::row(grid, 3, "lblTemp2", QStringLiteral("TEMP 2:"), spnTemp2, 2);
    InfoFields::row(grid, 4, "lblTemp3", QStringLiteral("TEMP 3:"), spnTemp3, 2);
    grid->setRowStretch(5, 1);
    return tab;
}

// Brings up a tab with its fields taken from the last status and the function keys labelled for
// it. Changes on that tab that were not sent are lost, except on the relays tab, which has no
// fetch and keeps its ticks.
void u_UtilityGfci::showTab(int tab)
{
    // Per tab, the text of F3 (fetch) and F4 (send). A null F3 text leaves that key blank and
    // disabled.
    static const char* const keys[4][2] = {{"GET PROX STRUCT", "SET PROX STRUCT"},
                                           {nullptr, "SET RELAYS"},
                                           {"GET GROUND FAULT", "SET GROUND FAULT"},
                                           {"GET MITM STATUS", "SET BTN PROX"}};
    // Turns away -1 from a click beside the tabs, and anything else that would index outside the
    // key table.
    if (tab < 0 || tab > 3)
        return;
    if (tab == 0)
        showGfciProxStructToUi();
    else if (tab == 2)
        showGfciGroundFaultToUi();
    else if (tab == 3)
        showMitmBtnProxToUi();
    tabWidget->setCurrentIndex(tab);
    setButton(F1, QString(), false);
    setButton(F2, QString(), false);
    setButton(F3, keys[tab][0] ? QLatin1String(keys[tab][0]) : QString(), keys[tab][0] != nullptr);
    setButton(F4, QLatin1String(keys[tab][1]), true);
    setButton(F5, QStringLiteral("NEXT"), true);
}

// Copies the targets in the last status, not measurements, into the check boxes. It sends no
// request, so the result is only as fresh as that status.
void u_UtilityGfci::showGfciProxStructToUi()
{
    const GfciProxStruct& prox = getPrevSystemStatus().gfciStatus.targetProx;
    chk0V->setChecked(prox.ena0vPullUp);
    chk5V->setChecked(prox.ena5vPullUp);
    chk12V->setChecked(prox.ena12vPullUp);
    chk2740->setChecked(prox.ena2k74OhmResistor);
    chk1300->setChecked(prox.ena1k3OhmResistor);
    chk1000->setChecked(prox.ena1kOhmResistor);
    chk270->setChecked(prox.ena270OhmResistor);
    chk130->setChecked(prox.ena130OhmResistor);
}

void u_UtilityGfci::showGfciGroundFaultToUi()
{
    const GfciGroundFaultParams& gf = getPrevSystemStatus().gfciStatus.targetGf;
    chkIsEnabled->setChecked(gf.isEnabled);
    chkIsUsingDcChannel->setChecked(gf.isUsingDcChannel);
    chkIsFullScaled->setChecked(gf.isFullScaleEnabled);
    // The boxes round to their decimals, one for volts and three for amps, so fetching and then
    // sending can change a target slightly: 0.0306 A would go back as 0.031.
    spnGfciVoltage->setValue(double(gf.voltage));
    spnGfciCurrent->setValue(double(gf.current));
}

void u_UtilityGfci::showMitmBtnProxToUi()
{
    chkBtnProxEna->setChecked(getPrevSystemStatus().mitmStatus.btnSimEnabled);
}

// Shared by the sends of three tabs. Code 0 means success; any other code is shown as "code:
// text".
void u_UtilityGfci::replyMessage(const ErrorCodeString& error, const QString& success)
{
    if (error.errorCode != 0)
        showErrorMsg(QString::number(error.errorCode) + QStringLiteral(": ") + error.errorString, 0);
    else
        showInfoMsg(success, 0);
}

// Sends all eight switches together from their boxes, not just the one that changed. Pressing F3
// first makes the untouched boxes match the core's last reported targets.
void u_UtilityGfci::setGfciProxStructToCore()
{
    GfciProxStruct prox;
    prox.ena0vPullUp = chk0V->isChecked();
    prox.ena5vPullUp = chk5V->isChecked();
    prox.ena12vPullUp = chk12V->isChecked();
    prox.ena2k74OhmResistor = chk2740->isChecked();
    prox.ena1k3OhmResistor = chk1300->isChecked();
    prox.ena1kOhmResistor = chk1000->isChecked();
    prox.ena270OhmResistor = chk270->isChecked();
    prox.ena130OhmResistor = chk130->isChecked();
    request(&u_MainWindow::gfciSetGfciProxReq, prox,
            [this](ErrorCodeString error) { replyMessage(error, QStringLiteral("Updated GFCI prox values!")); });
}

// As with the prox values, the whole set goes out in one request, so changing the current also
// sends the voltage and the three flags again.
void u_UtilityGfci::setGfciGroundFaultToCore()
{
    GfciGroundFaultParams gf;
    gf.isEnabled = chkIsEnabled->isChecked();
    gf.isUsingDcChannel = chkIsUsingDcChannel->isChecked();
    gf.isFullScaleEnabled = chkIsFullScaled->isChecked();
    gf.voltage = float(spnGfciVoltage->value());
    gf.current = float(spnGfciCurrent->value());
    request(&u_MainWindow::gfciSetGroundFaultReq, gf, [this](ErrorCodeString error) {
        replyMessage(error, QStringLiteral("GFCI ground fault command sent successfully!"));
    });
}

// The actuators are switched one second apart, in order; the screen stays
// live meanwhile (a pause that held the GUI thread would also stall what
// shares it) and a second press waits until the series is out.
void u_UtilityGfci::setGfciRelaysToCore()
{
    // A press of F4 while a series is running is dropped, not queued; the user has to press again
    // afterwards.
    if (relaysPending)
        return;
    // The last two ticks are read now and carried along, so boxes changed while the series runs do
    // not alter what it sends.
    const bool ccs2 = chkCcs2ActLock->isChecked();
    const bool tesla = chkTeslaActLock->isChecked();
    // Both relays and the first actuator go out at once. With CCS2 ticked, CCS1 is sent as off
    // now, CCS2 as on after one gap and Tesla as off after two.
    request(&u_MainWindow::gfciSetDiagControlReq, DORNEL_RELAY_ENABLE, chkDornelRelayEnable->isChecked(), eLambda());
    request(&u_MainWindow::gfciSetDiagControlReq, CAN_RELAY_ENABLE, chkCanRelayEnable->isChecked(), eLambda());
    request(&u_MainWindow::gfciSetDiagControlReq, CCS1_ACTUATOR, chkCcs1ActLock->isChecked(), eLambda());
    // Set before the first delay is started, because the innermost step clears it. In the other
    // order, a step that ran at once would leave the flag set and block F4 for good.
    relaysPending = true;
    later(actuatorGapMs, [this, ccs2, tesla] {
        request(&u_MainWindow::gfciSetDiagControlReq, CCS2_ACTUATOR, ccs2, eLambda());
        later(actuatorGapMs, [this, tesla] {
            request(&u_MainWindow::gfciSetDiagControlReq, TESLA_ACTUATOR, tesla, eLambda());
            // Cleared once the last request is sent, whatever the replies say, so an error cannot
            // leave the key blocked.
            relaysPending = false;
        });
    });
}

void u_UtilityGfci::setMitmBtnProx()
{
    request(&u_MainWindow::mitmSetProxSwitchBtnReq, chkBtnProxEna->isChecked(),
            [this](ErrorCodeString error) { replyMessage(error, QStringLiteral("Set MITM Btn Prox!")); });
}

void u_UtilityGfci::on_chkCcs1ActLock_clicked(bool checked)
{
    // Unticking changes nothing else, so all three locks can be off together. The two slots below
    // work the same way.
    if (checked) {
        chkCcs2ActLock->setChecked(false);
        chkTeslaActLock->setChecked(false);
    }
}

void u_UtilityGfci::on_chkCcs2ActLock_clicked(bool checked)
{
    if (checked) {
        chkCcs1ActLock->setChecked(false);
        chkTeslaActLock->setChecked(false);
    }
}

void u_UtilityGfci::on_chkTeslaActLock_clicked(bool checked)
{
    if (checked) {
        chkCcs1ActLock->setChecked(false);
        chkCcs2ActLock->setChecked(false);
    }
}

void u_UtilityGfci::on_tabWidget_tabBarClicked(int index)
{
    // The tab widget changes tab by itself; this call is needed to fill the fields and relabel the
    // keys.
    showTab(index);
}

// Runs for each status and writes only readings and lamps. An editable field added here would be
// overwritten while the user is still changing it.
void u_UtilityGfci::systemStatusUpdated(const DromilStatus& status)
{
    const GfciStatus& gfci = status.gfciStatus;
    spnProx->setValue(double(gfci.ppVoltage));
    spnCpHigh->setValue(double(gfci.cpHighVoltage));
    spnCpLow->setValue(double(gfci.cpLowVoltage));
    spnCpFreq->setValue(double(gfci.cpFrequency));
    spnCpDC->setValue(double(gfci.cpDutyCycle));
    spnDpt1->setValue(gfci.dpt1Val);
    spnDpt2->setValue(gfci.dpt2Val);
    rdoDornelRelay->setChecked(gfci.dornelEnabled);
    rdoCanRelay->setChecked(gfci.canRlyEnabled);
    rdoCcs1Locked->setChecked(gfci.ccs1Locked);
    rdoCcs2Locked->setChecked(gfci.ccs2Locked);
    rdoTeslaLocked->setChecked(gfci.teslaLocked);
    rdoBtnProxState->setChecked(status.mitmStatus.btnSimEnabled);
    // Needs at least three sensors in the status; they appear as whole numbers, since the boxes
    // have no decimals.
    spnTemp1->setValue(double(status.mitmStatus.tempSensors[0]));
    spnTemp2->setValue(double(status.mitmStatus.tempSensors[1]));
    spnTemp3->setValue(double(status.mitmStatus.tempSensors[2]));
}

void u_UtilityGfci::processShowEvent()
{
    u_Page::processShowEvent();
    // Without refreshPage the page comes back on the tab it was left on, with its fields as they
    // were.
    if (refreshPage)
        showTab(0);
}

bool u_UtilityGfci::processKeyEvent(qint32 key)
{
    // The keys act on the tab now in view, so the tests below use the indexes set by buildForm.
    const int tab = tabWidget->currentIndex();
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_UtilityMenu"), false);
        return true;
    // On the relays tab (index 1) there is nothing to fetch, but the key still counts as handled.
    case Qt::Key_F3:
        if (tab == 0)
            showGfciProxStructToUi();
        else if (tab == 2)
            showGfciGroundFaultToUi();
        else if (tab == 3)
            showMitmBtnProxToUi();
        return true;
    case Qt::Key_F4:
        if (tab == 0)
            setGfciProxStructToCore();
        else if (tab == 1)
            setGfciRelaysToCore();
        else if (tab == 2)
            setGfciGroundFaultToCore();
        else if (tab == 3)
            setMitmBtnProx();
        return true;
    case Qt::Key_F5:
        // Wraps round: from tab 3, (3 + 1) % 4 = 0 leads back to the first.
        showTab((tab + 1) % tabWidget->count());
        return true;
    default:
        return false;
    }
}
