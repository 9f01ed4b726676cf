/*
 * Builds the entry form for a meter test: the meter, the loads with the measure type, and a stack
 * with one page of inputs for each of the five test types. setupUi runs the parts in turn and
 * links the tab order last, because the chain is made of the widgets the parts have stored. Small
 * helpers in the unnamed namespace create each kind of input, so size, range and role are set in
 * one way. No signals are connected here: switching pages and enabling inputs is left to the code
 * that uses the form.
 */
#include "Ui_u_MeterTestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "MeterFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

using P = MeterFormParts;

namespace {
const Qt::Alignment alignLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment alignRight = Qt::AlignRight | Qt::AlignVCenter;

QGroupBox* box(QWidget* parent, const char* name, const QRect& at)
{
    auto* group = P::place(new QGroupBox(parent), name, at);
    // The group's own title stays empty; the visible heading is a header band placed inside.
    group->setTitle(QString());
    return group;
}

QSpinBox* intBox(QWidget* parent, const char* name, const QRect& at, int minimum, int maximum)
{
    auto* spin = FormParts::keyedBox<QSpinBox>(parent, QLatin1String(name), Qt::AlignCenter);
    spin->setGeometry(at);
    // Qt moves a value outside the new range to its nearest end, so a box with minimum 1 cannot go
    // on holding 0.
    spin->setRange(minimum, maximum);
    return spin;
}

// Leaves range and decimals as keyedBox made them; callers that need others set them afterwards.
QDoubleSpinBox* decimalBox(QWidget* parent, const char* name, const QRect& at)
{
    auto* spin = FormParts::keyedBox<QDoubleSpinBox>(parent, QLatin1String(name), Qt::AlignCenter);
    spin->setGeometry(at);
    return spin;
}

QDoubleSpinBox* toleranceBox(QWidget* parent, const char* name, const QRect& at)
{
    auto* spin = decimalBox(parent, name, at);
    // The suffix is only displayed: value() still returns the bare number.
    spin->setSuffix(QStringLiteral("%"));
    return spin;
}

QTimeEdit* timeEdit(QWidget* parent, const char* name, const QRect& at)
{
    QTimeEdit* edit = FormParts::durationEdit(parent, QLatin1String(name));
    edit->setGeometry(at);
    return edit;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return P::place(new QCheckBox(text, parent), name, at);
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    QRadioButton* button = FormParts::choice(parent, QLatin1String(name), text);
    button->setGeometry(at);
    // The button is reached with Tab, but a click or tap on it does not take the focus away from
    // another input.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The text is the same wherever it is used, so only the object name is passed.
QLabel* blueTitle(QWidget* parent, const char* name)
{
    auto* title = P::label(parent, name, QStringLiteral("ALL PARAMETERS APPLY TO EACH LOAD SELECTED"),
                           QRect(9, 0, 641, 35), Qt::AlignCenter);
    ThemeRole::setRole(title, QStringLiteral("infoTitle"));
    return title;
}

const QString timeNote = QStringLiteral("(hh:mm:ss)");
// Same note with a trailing space, used where the note is right aligned.
const QString timeNoteBlank = QStringLiteral("(hh:mm:ss) ");
const QString passOrFail = QStringLiteral("PASS OR FAIL CRITERIA");
const QString repetitions = QStringLiteral("NO. OF TEST REPETITIONS");
const QString firstTestNote = QStringLiteral("NOTE: \nONLY RUNS BEFORE \nTHE FIRST TEST.");
}

void Ui_u_MeterTestSetup::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterTestSetup"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(page, QStringLiteral("u_MeterTestSetup"));
    setupMeter(page);
    setupLoadsAndMeasureType(page);
    setupTestType(page);
    // Has to stay last: it reads the members assigned by the three calls above, and Qt links only
    // widgets that are in the same window.
    setTabOrder(page);
}

void Ui_u_MeterTestSetup::setupMeter(QWidget* page)
{
    grpbxMeter = box(page, "grpbxMeter", QRect(10, 10, 981, 141));
    // Wider than its 981 box and clipped at the edge, as are the other bands of this form.
    P::headerBand(grpbxMeter, "label", QStringLiteral("UTILITY METER TO TEST"), QRect(0, 0, 991, 28));
    P::label(grpbxMeter, "lblForm", QStringLiteral("FORM:"), QRect(10, 37, 70, 35));
    txtForm = P::place(new QLineEdit(grpbxMeter), "txtForm", QRect(80, 36, 111, 38));
    txtForm->setAlignment(Qt::AlignCenter);
    // Disabled, not just read-only: the form is shown but takes no focus, so Tab passes over it
    // although it is in the chain. SERVICE is treated the same way.
    txtForm->setEnabled(false);
    P::label(grpbxMeter, "lblKh", QStringLiteral("Kh:"), QRect(227, 37, 50, 35));
    spnKh = decimalBox(grpbxMeter, "spnKh", QRect(283, 36, 111, 38));
    // Set before the range because QDoubleSpinBox rounds its limits and value to the decimals in
    // force.
    spnKh->setDecimals(3);
    spnKh->setRange(0, 10000000);
    P::label(grpbxMeter, "lblService", QStringLiteral("SERVICE:"), QRect(424, 37, 101, 35));
    txtService = P::place(new QLineEdit(grpbxMeter), "txtService", QRect(530, 36, 421, 38));
    txtService->setAlignment(Qt::AlignCenter);
    txtService->setEnabled(false);
    P::label(grpbxMeter, "lblTA", QStringLiteral("TA:"), QRect(6, 87, 70, 35));
    cmbTA = P::place(new QComboBox(grpbxMeter), "cmbTA", QRect(80, 84, 111, 38));
    // Only the two listed values can be chosen; index 0 is 2.50 and index 1 is 5.00.
    cmbTA->setEditable(false);
    cmbTA->addItems({QStringLiteral("2.50"), QStringLiteral("5.00")});
    lblPulsesPerRev = P::label(grpbxMeter, "lblPulsesPerRev", QStringLiteral("PULSES <BR>PER REV:"),
                               QRect(180, 72, 100, 61));
    // Needed for the <BR> in the text to act as a line break.
    lblPulsesPerRev->setTextFormat(Qt::RichText);
    ThemeRole::setRole(lblPulsesPerRev, QStringLiteral("smallText"));
    // Starts at 1, so the box cannot deliver a zero count.
    spnPulsesPerRev = intBox(grpbxMeter, "spnPulsesPerRev", QRect(284, 84, 111, 38), 1, 999);
    lblSerialNo = P::label(grpbxMeter, "lblSerialNo", QStringLiteral("SERIAL NO:"), QRect(410, 87, 115, 35), alignLeft);
    txtSerialNo = P::place(new QLineEdit(grpbxMeter), "txtSerialNo", QRect(530, 85, 421, 38));
    txtSerialNo->setAlignment(Qt::AlignCenter);
}

void Ui_u_MeterTestSetup::setupLoadsAndMeasureType(QWidget* page)
{
    // The five loads stand in the order CL, FL, LL, PF, PFL, which is also the row order of the
    // accuracy page.
    grpbxTestLoads = box(page, "grpbxTestLoads", QRect(10, 160, 281, 241));
    P::headerBand(grpbxTestLoads, "label_2", QStringLiteral("SELECT TEST LOADS "), QRect(0, 0, 970, 31));
    chkCL = check(grpbxTestLoads, "chkCL", QStringLiteral("1-CL (CUSTOMER LOAD)"), QRect(10, 35, 261, 41));
    // Ticks the box and no more: setupAccuracy creates the inputs of all five rows disabled,
    // whichever loads are ticked.
    chkCL->setChecked(true);
    chkFL = check(grpbxTestLoads, "chkFL", QStringLiteral("2-FL (TA)"), QRect(10, 75, 180, 41));
    chkLL = check(grpbxTestLoads, "chkLL", QStringLiteral("3-LL (10%TA)"), QRect(10, 115, 190, 41));
    chkPF = check(grpbxTestLoads, "chkPF", QStringLiteral("4-PF (TA @ 0.5PF LAG)"), QRect(10, 155, 261, 41));
    chkPFL = check(grpbxTestLoads, "chkPFL", QStringLiteral("5-PFL (10%TA @ 0.5PF LAG)"), QRect(10, 195, 281, 41));

    grpbxMeasureType = box(page, "grpbxMeasureType", QRect(10, 410, 281, 81));
    P::headerBand(grpbxMeasureType, "label_3", QStringLiteral("MEASURE TYPE"), QRect(0, 0, 970, 31));
    cmbMeasType = P::place(new QComboBox(grpbxMeasureType), "cmbMeasType", QRect(10, 38, 158, 36));
    // The item index is the measure type sent.
    cmbMeasType->addItems({QStringLiteral("WH"), QStringLiteral("VARH"), QStringLiteral("VAH")});
    lbMeasTypeED = P::label(grpbxMeasureType, "lbMeasTypeED", QString(), QRect(60, 80, 158, 57), Qt::AlignCenter);
}

void Ui_u_MeterTestSetup::setupTestType(QWidget* page)
{
    groupBox_3 = box(page, "groupBox_3", QRect(300, 160, 691, 331));
    groupBox_3->setFocusPolicy(Qt::NoFocus);
    P::headerBand(groupBox_3, "label_4", QStringLiteral("TEST TYPE"), QRect(0, 0, 701, 28));
    // Starts at 70 to leave the strip above free for the radio buttons. These sit in grpbxTest at
    // page height 190, which is 30 inside this group at 160, and are 40 high, so they fill 30 to
    // 70.
    stackedWidget = P::place(new QStackedWidget(groupBox_3), "stackedWidget", QRect(15, 70, 661, 251));
    // The order of adding sets the page numbers: accuracy 0, timed run 1, timed register 2, demand
    // 3, energy 4. The radio buttons below follow the same order, so moving a page changes what an
    // index means.
    setupAccuracy();
    wdTimedRun = new QWidget();
    wdTimedRun->setObjectName(QStringLiteral("wdTimedRun"));
    // setupTimed reads these by position, so the order is a contract: 2, 5, 8 and 11 name the
    // duration, iterations, tolerance and warm-up inputs, and the others are labels and notes. It
    // uses 14 names and is not told the length, so a shorter list would still compile and be read
    // past its end.
    static const char* const runNames[] = {"lblSequence_17", "lblSequence_9", "teDurationTmdRun", "label_6",
                                           "lblSequence_11", "spnIterTmdRun", "label_28", "lblSequence_14",
                                           "spnTolTmdRun", "label_10", "lblSequence_27", "teWarmTimeTmdRun",
                                           "label_29", "label_30"};
    // The last four arguments are members passed by reference; setupTimed fills them.
    setupTimed(wdTimedRun, runNames, teDurationTmdRun, spnIterTmdRun, spnTolTmdRun, teWarmTimeTmdRun);
    wdTimedReg = new QWidget();
    wdTimedReg->setObjectName(QStringLiteral("wdTimedReg"));
    // Same positions as runNames, with the names of the register page.
    static const char* const regNames[] = {"lblSequence_35", "lblSequence_16", "teDurationTmdReg", "label_7",
                                           "lblSequence_12", "spnIterTmdReg", "label_33", "lblSequence_15",
                                           "spnTolTmdReg", "label_12", "lblSequence_28", "teWarmTimeTmdReg",
                                           "label_31", "label_32"};
    setupTimed(wdTimedReg, regNames, teDurationTmdReg, spnIterTmdReg, spnTolTmdReg, teWarmTimeTmdReg);
    setupDemand();
    setupEnergy();
    // Set apart from the ticked rdoAccuracy below; both must mean the accuracy page for the form
    // to open consistently.
    stackedWidget->setCurrentIndex(0);

    // Over the test type group, as a child of the page.
    grpbxTest = box(page, "grpbxTest", QRect(300, 190, 670, 40));
    grpbxTest->setFocusPolicy(Qt::NoFocus);
    // Qt makes radio buttons with the same parent exclusive, so all five have to stay in grpbxTest
    // for one choice to clear the others.
    rdoAccuracy = radio(grpbxTest, "rdoAccuracy", QStringLiteral("ACCURACY"), QRect(10, 4, 141, 31));
    rdoAccuracy->setChecked(true);
    rdoTimedRun = radio(grpbxTest, "rdoTimedRun", QStringLiteral("TIMED RUN"), QRect(160, 4, 141, 31));
    rdoTimedReg = radio(grpbxTest, "rdoTimedReg", QStringLiteral("TIMED REG"), QRect(300, 4, 141, 31));
    rdoDemand = radio(grpbxTest, "rdoDemand", QStringLiteral("DEMAND"), QRect(440, 4, 121, 31));
    rdoEnergy = radio(grpbxTest, "rdoEnergy", QStringLiteral("ENERGY"), QRect(560, 4, 121, 31));
}

void Ui_u_MeterTestSetup::setupAccuracy()
{
    wdAccuracy = new QWidget();
    wdAccuracy->setObjectName(QStringLiteral("wdAccuracy"));
    // The stack takes over the page, which was made without a parent.
    stackedWidget->addWidget(wdAccuracy);
    QWidget* wd = wdAccuracy;
    P::label(wd, "lblSequence_10", QStringLiteral("PULSES"), QRect(64, -4, 81, 35));
    P::label(wd, "lblSequence_33", QStringLiteral("WEIGHT"), QRect(162, -5, 81, 35));
    P::label(wd, "lblSequence_34", QStringLiteral("ITR"), QRect(264, -4, 71, 35), Qt::AlignCenter);

    // The tables down to the loop are parallel, with rows 0 to 4 for CL, FL, LL, PF and PFL.
    // Another load needs an entry in each of them and a higher loop limit.
    static const char* const rowLabels[] = {"lblSequence_20", "lblSequence_26", "lblSequence_30", "lblSequence_31",
                                            "lblSequence_32"};
    static const char* const rowTexts[] = {"CL:", "FL:", "LL:", "PF:", "PFL:"};
    // Labels, boxes and iteration boxes each have their own heights because the rows are not
    // evenly spaced: the labels step by 42, 46, 44 and 40.
    static const int labelY[] = {28, 70, 116, 160, 200};
    static const int boxY[] = {25, 69, 113, 157, 201};
    static const int iterY[] = {26, 70, 114, 158, 202};
    static const char* const pulseNames[] = {"spnPulsesCLAcc", "spnPulsesFLAcc", "spnPulsesLLAcc", "spnPulsesPFAcc",
                                             "spnPulsesPFLAcc"};
    static const char* const weightNames[] = {"spnWeightCLAcc", "spnWeightFLAcc", "spnWeightLLAcc", "spnWeightPFAcc",
                                              "spnWeightPFLAcc"};
    static const char* const iterNames[] = {"spnIterCLAcc", "spnIterFLAcc", "spnIterLLAcc", "spnIterPFAcc",
                                            "spnIterPFLAcc"};
    // Holds the addresses of the member pointers, not the widgets, which do not exist yet.
    // Assigning through *pulses[row] is what sets the members: row 2 sets spnPulsesLLAcc.
    QSpinBox** pulses[] = {&spnPulsesCLAcc, &spnPulsesFLAcc, &spnPulsesLLAcc, &spnPulsesPFAcc, &spnPulsesPFLAcc};
    QDoubleSpinBox** weights[] = {&spnWeightCLAcc, &spnWeightFLAcc, &spnWeightLLAcc, &spnWeightPFAcc,
                                  &spnWeightPFLAcc};
    QSpinBox** iterations[] = {&spnIterCLAcc, &spnIterFLAcc, &spnIterLLAcc, &spnIterPFAcc, &spnIterPFLAcc};
    // Each pass makes one load's row: pulses and iterations from 1 to 99, and a weight that starts
    // at 1.
    for (int row = 0; row < 5; ++row) {
        P::label(wd, rowLabels[row], QLatin1String(rowTexts[row]), QRect(10, labelY[row], 55, 35));
        *pulses[row] = intBox(wd, pulseNames[row], QRect(72, boxY[row], 75, 38), 1, 99);
        *weights[row] = decimalBox(wd, weightNames[row], QRect(167, boxY[row], 75, 38));
        (*weights[row])->setValue(1);
        *iterations[row] = intBox(wd, iterNames[row], QRect(row == 0 ? 263 : 264, iterY[row], 75, 38), 1, 99);
        // The casts are needed because the loop's braced list must have a single type, and the row
        // mixes two kinds of spin box.
        for (QWidget* input : {static_cast<QWidget*>(*pulses[row]), static_cast<QWidget*>(*weights[row]),
                               static_cast<QWidget*>(*iterations[row])})
            input->setEnabled(false);
    }

    P::label(wd, "lblSequence_18", QStringLiteral("TOLERANCE:"), QRect(460, 6, 131, 35));
    spnTolAcc = toleranceBox(wd, "spnTolAcc", QRect(450, 36, 150, 38));
    // Rules out a zero tolerance on this page. The timed, demand and energy pages set no minimum
    // of their own.
    spnTolAcc->setMinimum(0.01);
    P::fieldInfo(wd, "label_11", passOrFail, QRect(442, 76, 181, 21));
    P::label(wd, "lblSequence_29", QStringLiteral("WARM-UP TIME:"), QRect(440, 116, 161, 35));
    teWarmTimeAcc = timeEdit(wd, "teWarmTimeAcc", QRect(450, 146, 150, 38));
    P::fieldInfo(wd, "label_36", timeNoteBlank, QRect(480, 186, 91, 21), alignRight);
    P::fieldInfo(wd, "label_35", QStringLiteral("NOTE: ONLY RUNS \nBEFORE THE FIRST TEST."), QRect(430, 206, 201, 31),
                 Qt::AlignCenter);
}

// The timed run and the timed register pages share one arrangement.
void Ui_u_MeterTestSetup::setupTimed(QWidget* wd, const char* const names[], QTimeEdit*& duration,
                                     QSpinBox*& iterations, QDoubleSpinBox*& tolerance, QTimeEdit*& warmUp)
{
    // Adding the page here means the order of the setupTimed calls decides its index in the stack.
    stackedWidget->addWidget(wd);
    blueTitle(wd, names[0]);
    P::label(wd, names[1], QStringLiteral("TEST DURATION:"), QRect(73, 40, 181, 35));
    // Written through the reference, so the caller's member points to the new input once the call
    // returns.
    duration = timeEdit(wd, names[2], QRect(94, 70, 150, 38));
    P::fieldInfo(wd, names[3], timeNote, QRect(134, 111, 81, 18));
    P::label(wd, names[4], QStringLiteral("ITERATIONS:"), QRect(94, 130, 141, 35));
    // Starts at 0, unlike the iterations of the accuracy page, which start at 1; the demand page
    // also allows 0.
    iterations = intBox(wd, names[5], QRect(94, 160, 150, 38), 0, 99);
    P::fieldInfo(wd, names[6], repetitions, QRect(72, 195, 191, 31));
    P::label(wd, names[7], QStringLiteral("TOLERANCE:"), QRect(350, 40, 131, 35));
    tolerance = toleranceBox(wd, names[8], QRect(344, 70, 150, 38));
    P::fieldInfo(wd, names[9], passOrFail, QRect(333, 111, 181, 21));
    P::label(wd, names[10], QStringLiteral("WARM-UP TIME:"), QRect(320, 130, 181, 35));
    // Each timed page has its own warm-up input, so a time entered on one does not appear on the
    // other.
    warmUp = timeEdit(wd, names[11], QRect(344, 160, 150, 38));
    P::fieldInfo(wd, names[12], timeNoteBlank, QRect(374, 201, 91, 21), alignRight);
    P::fieldInfo(wd, names[13], firstTestNote, QRect(500, 154, 151, 51));
}

void Ui_u_MeterTestSetup::setupDemand()
{
    wdDemand = new QWidget();
    wdDemand->setObjectName(QStringLiteral("wdDemand"));
    // Must come after both timed pages to become page 3.
    stackedWidget->addWidget(wdDemand);
    QWidget* wd = wdDemand;
    blueTitle(wd, "lblSequence_36");
    P::label(wd, "lblInterval", QStringLiteral("INTERVAL:"), QRect(42, 47, 121, 35));
    // Interval and sub-interval are independent inputs; nothing here ties one to the other.
    teIntervalDem = timeEdit(wd, "teIntervalDem", QRect(170, 54, 150, 38));
    P::fieldInfo(wd, "lblIntervalHms", timeNote, QRect(70, 74, 81, 18));
    P::label(wd, "lblSubInterval", QStringLiteral("SUB-INTERVAL:"), QRect(0, 101, 161, 35));
    teSubIntervalDem = timeEdit(wd, "teSubIntervalDem", QRect(170, 109, 150, 38));
    P::fieldInfo(wd, "lblSubIntervalHms", timeNote, QRect(70, 129, 81, 21));
    P::label(wd, "lblSequence_24", QStringLiteral("ITERATIONS:"), QRect(20, 160, 141, 35));
    spnIterDem = intBox(wd, "spnIterDem", QRect(170, 164, 150, 38), 0, 99);
    auto* repeats = P::fieldInfo(wd, "label_22", QStringLiteral("NO. OF TEST <BR>REPETiTIONS"), QRect(56, 184, 101, 41));
    // Makes the <BR> a line break; the other notes use a newline character and need no such
    // setting.
    repeats->setTextFormat(Qt::RichText);
    P::label(wd, "lblSequence_21", QStringLiteral("TOLERANCE:"), QRect(355, 27, 131, 35));
    spnTolDem = toleranceBox(wd, "spnTolDem", QRect(351, 56, 150, 38));
    P::fieldInfo(wd, "label_24", passOrFail, QRect(340, 95, 181, 16));
    P::label(wd, "lblSequence_23", QStringLiteral("WARM-UP TIME:"), QRect(347, 111, 160, 35));
    teWarmTimeDem = timeEdit(wd, "teWarmTimeDem", QRect(352, 141, 150, 38));
    P::fieldInfo(wd, "label_23", QStringLiteral("(hh:mm:ss) \nONLY RUNS BEFORE \nTHE FIRST TEST."),
                 QRect(330, 180, 180, 51), Qt::AlignCenter);
    P::label(wd, "lblSequence_40", QStringLiteral("SYNC\nTO\nCLOCK:"), QRect(530, 50, 81, 71), Qt::AlignCenter);
    // Has no text of its own, as the caption is the separate label above. A click on that caption
    // therefore does not toggle the box.
    chkSyncToClock = check(wd, "chkSyncToClock", QString(), QRect(560, 120, 31, 41));
    auto* syncNote = P::label(wd, "label_5",
                              QStringLiteral("Enabling \"sync to clock\"\n checkbox will let demand\ntest run based on "
                                             "GPS\ntime at 15 minutes interval"),
                              QRect(520, 155, 131, 61), alignLeft);
    ThemeRole::setRole(syncNote, QStringLiteral("syncNote"));
}

void Ui_u_MeterTestSetup::setupEnergy()
{
    wdEnergy = new QWidget();
    wdEnergy->setObjectName(QStringLiteral("wdEnergy"));
    stackedWidget->addWidget(wdEnergy);
    QWidget* wd = wdEnergy;
    P::label(wd, "lblSequence_13", QStringLiteral("ENERGY DELIVERY:"), QRect(25, 20, 241, 35));
    spnEnergyDlv = decimalBox(wd, "spnEnergyDlv", QRect(85, 50, 150, 38));
    // Set before the value, because a spin box limits a new value to the range it has at that
    // moment.
    spnEnergyDlv->setRange(0, 9999);
    spnEnergyDlv->setDecimals(2);
    // Comes after range and decimals, so the starting 15 is accepted as it is and shown with two
    // decimals.
    spnEnergyDlv->setValue(15);
    // The unit is a fixed text and the pointer is not kept, so changing it later means finding the
    // label by its name.
    P::fieldInfo(wd, "label_37", QStringLiteral("(WH) "), QRect(140, 90, 41, 21), alignRight);
    P::label(wd, "lblSequence_38", QStringLiteral("TOLERANCE:"), QRect(424, 21, 131, 35));
    // Like the timed and demand tolerances, this one gets its percent sign from toleranceBox and
    // keeps the range keyedBox gave it.
    spnTolEnergyDlv = toleranceBox(wd, "spnTolEnergyDlv", QRect(420, 50, 150, 38));
    P::fieldInfo(wd, "label_27", passOrFail, QRect(413, 90, 181, 16));
    P::fieldInfo(wd, "label_26", passOrFail, QRect(470, 278, 181, 16));
    P::label(wd, "lblSequence_37", QStringLiteral("WARM-UP TIME:"), QRect(60, 136, 181, 35));
    teWarmEnergyDlv = timeEdit(wd, "teWarmEnergyDlv", QRect(84, 166, 150, 38));
    P::fieldInfo(wd, "label_34", timeNoteBlank, QRect(114, 207, 91, 21), alignRight);
    P::fieldInfo(wd, "label_38", firstTestNote, QRect(240, 160, 151, 51));
}

void Ui_u_MeterTestSetup::setTabOrder(QWidget* page)
{
    // Lists the inputs in the order Tab visits them, which differs from the order of creation: the
    // timed pages create iterations before tolerance but visit tolerance first. The accuracy page
    // goes row by row through pulses, weight and iterations. A new input has to be entered here to
    // get its proper place.
    const QList<QWidget*> chain = {
        txtForm, spnKh, txtService, cmbTA, spnPulsesPerRev, txtSerialNo, chkCL, chkFL, chkLL, chkPF, chkPFL,
        cmbMeasType, rdoAccuracy, rdoTimedRun, rdoTimedReg, rdoDemand, rdoEnergy,
        spnPulsesCLAcc, spnWeightCLAcc, spnIterCLAcc, spnPulsesFLAcc, spnWeightFLAcc, spnIterFLAcc,
        spnPulsesLLAcc, spnWeightLLAcc, spnIterLLAcc, spnPulsesPFAcc, spnWeightPFAcc, spnIterPFAcc,
        spnPulsesPFLAcc, spnWeightPFLAcc, spnIterPFLAcc, spnTolAcc, teWarmTimeAcc,
        teDurationTmdRun, spnTolTmdRun, spnIterTmdRun, teWarmTimeTmdRun,
        teDurationTmdReg, spnTolTmdReg, spnIterTmdReg, teWarmTimeTmdReg,
        teIntervalDem, spnTolDem, teSubIntervalDem, teWarmTimeDem, chkSyncToClock, spnIterDem,
        spnEnergyDlv, spnTolEnergyDlv, teWarmEnergyDlv};
    // Links neighbours from front to back, first txtForm to spnKh, then spnKh to txtService; each
    // link builds on the one before, so the direction matters. The call goes through page to reach
    // QWidget's function, as the plain name would find this class's own. Tab skips hidden and
    // disabled widgets, so of the five stacked pages only the visible one takes part.
    for (int i = 1; i < chain.size(); ++i)
        page->setTabOrder(chain.at(i - 1), chain.at(i));
}
