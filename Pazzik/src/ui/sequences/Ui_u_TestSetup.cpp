/*
 * Builds the test setup wizard: a title, a stack of pages and a row of buttons in one grid. The
 * small helpers give the editors a common height, and the page builders combine them into choice
 * pages, the advanced load page and one page per test type. Lists are created with empty entries
 * and labels without text; retranslateUi then fills them by index, so the entry counts in the two
 * places have to agree. setupUi makes the stack before the pages, sets the texts after them, and
 * connects the dialog's slots last.
 */
#include "Ui_u_TestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {
// A minimum, not a fixed height, so a larger font can still make an editor taller.
constexpr int wizardEditorHeight = 36;

QString wizardText(const char* source)
{
    // Every text of the wizard is looked up under this one context, with the English source as the
    // key.
    return QCoreApplication::translate("u_TestSetup", source);
}

QWidget* wizardPage(QStackedWidget* stack, const char* name)
{
    return FormParts::stackPage(stack, QLatin1String(name), QStringLiteral("wdgtPage"));
}

// The object name is given here and the text comes from retranslateUi.
QLabel* wizardLabel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignCenter)
{
    return FormParts::label(parent, QLatin1String(name), QString(), alignment);
}

QComboBox* wizardList(QWidget* parent, const char* name, int items, int width = 0)
{
    auto* list = FormParts::named<QComboBox>(parent, QLatin1String(name));
    // Empty entries are added first because setItemText changes only entries that exist. A width
    // of 0 leaves the list's width to its layout.
    for (int i = 0; i < items; ++i)
        list->addItem(QString());
    if (width > 0)
        list->setFixedWidth(width);
    list->setMinimumHeight(wizardEditorHeight);
    return list;
}

template<typename Box>
Box* wizardEditor(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* box = FormParts::keyedBox<Box>(parent, QLatin1String(name), alignment);
    box->setMinimumHeight(wizardEditorHeight);
    return box;
}

// Used for pulses and iterations alike. The count starts from 1, so a test with no pulses or no
// iterations cannot be set.
QSpinBox* wizardCount(QWidget* parent, const char* name, int value)
{
    QSpinBox* box = FormParts::countBox(parent, QLatin1String(name), 1, 99, value);
    box->setMinimumHeight(wizardEditorHeight);
    return box;
}

QDoubleSpinBox* wizardNumber(QWidget* parent, const char* name, double minimum, double maximum, double step,
                             double value, Qt::Alignment alignment = Qt::AlignCenter)
{
    QDoubleSpinBox* box = FormParts::decimalBox(parent, QLatin1String(name), 2, minimum, maximum, value, alignment);
    box->setMinimumHeight(wizardEditorHeight);
    // The step applies to the up and down keys only; values between steps, such as 1.25 with a
    // step of 1, can still be typed.
    box->setSingleStep(step);
    return box;
}

QTimeEdit* wizardDuration(QWidget* parent, const char* name, const QTime& value)
{
    auto* box = wizardEditor<QTimeEdit>(parent, name, Qt::AlignCenter);
    // The range is set before the value because the field clamps what it is given. A duration
    // therefore stays within one day, and 00:00:00 is accepted.
    box->setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    box->setTime(value);
    return box;
}

// A question, its list and the description under it.
void wizardChoicePage(QWidget* page, QLabel* message, QComboBox* list, QLabel* note)
{
    ThemeRole::setRole(message, QStringLiteral("lblMsg"));
    ThemeRole::setRole(note, QStringLiteral("lblNote"));
    note->setWordWrap(true);
    // The grid is installed on the page by its constructor, so the page must not have a layout
    // yet.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 8, 16, 8);
    grid->setVerticalSpacing(14);
    // Row 3 holds nothing and takes the spare height, which keeps the question, list and note
    // together at the top.
    grid->setRowStretch(3, 1);
    grid->addWidget(message, 0, 0);
    grid->addWidget(list, 1, 0, Qt::AlignHCenter);
    grid->addWidget(note, 2, 0);
}

// Captions over their editors in row 0 and 1 (a null pair leaves its column
// empty), the measure type's caption and list under the last column.
void wizardTestGrid(QWidget* page, const std::vector<std::pair<QLabel*, QWidget*>>& columns, QLabel* measCaption,
                    QComboBox* measList)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 16, 12, 8);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    int column = 0;
    for (const auto& pair : columns) {
        // Only the caption is tested, so a pair has to be either complete or null in both parts.
        // The column is counted even when it is skipped, which moves the later pairs one place to
        // the right.
        if (pair.first) {
            grid->addWidget(pair.first, 0, column);
            grid->addWidget(pair.second, 1, column);
            grid->setColumnStretch(column, 1);
        }
        ++column;
    }
    // After the loop, column is the number of pairs: four pairs put the measure type in column 3,
    // five in column 4. The list must not be empty, or the column would be -1.
    grid->addWidget(measCaption, 2, column - 1);
    grid->addWidget(measList, 3, column - 1);
    // Row 4 is empty and takes the height left over, so the editors stay near the top.
    grid->setRowStretch(4, 1);
}
}

// The order of steps matters: the page builders use stackedWidget, setupButtons uses gridLayout,
// and retranslateUi writes to widgets from all of them.
void Ui_u_TestSetup::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_TestSetup"));
    dialog->resize(760, 400);
    PazzikTheme::applyPopupLook(dialog, QStringLiteral("u_TestSetup"));

    gridLayout = FormParts::named<QGridLayout>(dialog, QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(4, 4, 4, 4);

    lblTitle = wizardLabel(dialog, "lblTitle");
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    lblTitle->setMinimumHeight(30);
    // Title and stack span six columns, so they cover the full width over the buttons, which are
    // placed in columns 0 to 3.
    gridLayout->addWidget(lblTitle, 0, 0, 1, 6);

    stackedWidget = FormParts::named<QStackedWidget>(dialog, QStringLiteral("stackedWidget"));
    ThemeRole::setRole(stackedWidget, QStringLiteral("stckWdgt"));
    gridLayout->addWidget(stackedWidget, 1, 0, 1, 6);
    // The stack's row is the only one that stretches, so a taller dialog gives its extra height to
    // the pages. The spacer in row 2 keeps a fixed gap of 6 above the buttons.
    gridLayout->setRowStretch(1, 1);
    gridLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    setupChoicePages();
    setupAdvancedLoadPage();
    setupTestPages();
    setupButtons(dialog);

    retranslateUi(dialog);
    // The wizard opens on its first page whatever the builders left current.
    stackedWidget->setCurrentIndex(0);
    // Slots of the dialog named on_<object name>_<signal> are connected here. The children must
    // exist and have their names by now, and renaming one breaks its connection without a compile
    // error. Since this comes last, filling the texts above does not call those slots.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_TestSetup::setupChoicePages()
{
    wdMeterTestType = wizardPage(stackedWidget, "wdMeterTestType");
    lblMeterTestTypeMsg = wizardLabel(wdMeterTestType, "lblMeterTestTypeMsg");
    // Six entries, one for each text in testTypes; retranslateUi sets them by position.
    cmbMeterTestType = wizardList(wdMeterTestType, "cmbMeterTestType", 6, 235);
    lblMeterTestTypeNote = wizardLabel(wdMeterTestType, "lblMeterTestTypeNote");
    wizardChoicePage(wdMeterTestType, lblMeterTestTypeMsg, cmbMeterTestType, lblMeterTestTypeNote);

    wdLoadType = wizardPage(stackedWidget, "wdLoadType");
    lblLoadTypeMsg = wizardLabel(wdLoadType, "lblLoadTypeMsg");
    // Six entries again, matching loadTypes in retranslateUi.
    cmbLoadType = wizardList(wdLoadType, "cmbLoadType", 6, 200);
    lblLoadTypeNote = wizardLabel(wdLoadType, "lblLoadTypeNote");
    wizardChoicePage(wdLoadType, lblLoadTypeMsg, cmbLoadType, lblLoadTypeNote);
}

void Ui_u_TestSetup::setupAdvancedLoadPage()
{
    wdAdvancedLoad = wizardPage(stackedWidget, "wdAdvancedLoad");
    QWidget* page = wdAdvancedLoad;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);

    lblAtTA = wizardLabel(page, "lblAtTA");
    // Keeps the check box column narrow, so that the width goes to the value columns.
    lblAtTA->setFixedWidth(50);
    lblRms = wizardLabel(page, "lblRms");
    lblPhase = wizardLabel(page, "lblPhase");
    lblHarmonicFile = wizardLabel(page, "lblHarmonicFile");
    grid->addWidget(lblAtTA, 0, 1);
    grid->addWidget(lblRms, 0, 2);
    grid->addWidget(lblPhase, 0, 3);
    grid->addWidget(lblHarmonicFile, 0, 4);

    // Builds one phase's row and hands its widgets back through the pointer references, which are
    // the form's members. The suffix completes the object names, and the row number is its place
    // in the grid, where row 0 holds the heads.
    const auto phaseRow = [&](int row, const char* suffix, double angle, QLabel*& name, QCheckBox*& useTa,
                              QDoubleSpinBox*& irms, QDoubleSpinBox*& iph, QComboBox*& harm) {
        // Joins stem and suffix, for example "spnIrms" and "B" to "spnIrmsB". The result is a
        // temporary, so its constData() may be used only within the same statement and must not be
        // kept in a variable.
        const auto named = [suffix](const char* stem) { return QByteArray(stem) + suffix; };
        name = wizardLabel(page, named("lblPhase").constData(), Qt::AlignLeft | Qt::AlignVCenter);
        useTa = new QCheckBox(page);
        useTa->setObjectName(QString::fromLatin1(named("chkUseTa")));
        useTa->setFixedWidth(36);
        // The check box sits in a layout of its own, which centres it under its head.
        auto* box = new QHBoxLayout();
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(useTa, 0, Qt::AlignCenter);
        // The current runs from 0 to 5 in steps of 1 and starts at the upper limit.
        irms = wizardNumber(page, named("spnIrms").constData(), 0, 5, 1, 5, Qt::AlignRight | Qt::AlignVCenter);
        irms->setFixedWidth(100);
        // Both signs are allowed, so the same angle can be entered as 240 or as -120; a full turn
        // of 360 is outside the range.
        iph = wizardNumber(page, named("spnIph").constData(), -359.99, 359.99, 1, angle,
                           Qt::AlignRight | Qt::AlignVCenter);
        iph->setFixedWidth(100);
        // One entry to begin with, which retranslateUi names "SINUSOIDAL".
        harm = wizardList(page, named("cmbHarm").constData(), 1, 210);
        grid->addWidget(name, row, 0);
        grid->addLayout(box, row, 1);
        grid->addWidget(irms, row, 2);
        grid->addWidget(iph, row, 3);
        grid->addWidget(harm, row, 4);
    };
    // The phases start 120 degrees apart: 0, 120 and 240.
    phaseRow(1, "A", 0, lblPhaseA, chkUseTaA, spnIrmsA, spnIphA, cmbHarmA);
    phaseRow(2, "B", 120, lblPhaseB, chkUseTaB, spnIrmsB, spnIphB, cmbHarmB);
    phaseRow(3, "C", 240, lblPhaseC, chkUseTaC, spnIrmsC, spnIphC, cmbHarmC);

    lblNameOfTest = wizardLabel(page, "lblNameOfTest", Qt::AlignRight | Qt::AlignVCenter);
    txtTestTag = FormParts::named<QLineEdit>(page, QStringLiteral("txtTestTag"));
    txtTestTag->setMinimumHeight(wizardEditorHeight);
    // Caption and field take two columns each, below the phase rows, so the test's name is not
    // squeezed into the width of one value column.
    grid->addWidget(lblNameOfTest, 4, 1, 1, 2);
    grid->addWidget(txtTestTag, 4, 3, 1, 2);
    grid->setRowStretch(5, 1);
}

void Ui_u_TestSetup::setupTestPages()
{
    // These makers hold what the test pages have in common. Weight starts at 0 and goes up to
    // 99.99; tolerance starts at 0.5 and stays between 0.01 and 10, so it cannot be zero; the
    // measure list has three entries. A changed limit here applies to all pages that use the
    // maker.
    const auto caption = [](QWidget* page, const char* name) { return wizardLabel(page, name); };
    const auto weight = [](QWidget* page, const char* name) { return wizardNumber(page, name, 0, 99.99, 1, 0); };
    const auto tolerance = [](QWidget* page, const char* name) { return wizardNumber(page, name, 0.01, 10, 0.01, 0.5); };
    const auto measure = [](QWidget* page, const char* name) { return wizardList(page, name, 3); };

    wdMeterAccuracyTest = wizardPage(stackedWidget, "wdMeterAccuracyTest");
    // p stands for the page being built and is moved on for each test type. It has to be set
    // before the page's widgets are made, or they would become children of the page before.
    QWidget* p = wdMeterAccuracyTest;
    lblPulsesAcc = caption(p, "lblPulsesAcc");
    lblWeightAcc = caption(p, "lblWeightAcc");
    lblIterAcc = caption(p, "lblIterAcc");
    lblTolAcc = caption(p, "lblTolAcc");
    spnPulsesAcc = wizardCount(p, "spnPulsesAcc", 3);
    spnWeightAcc = weight(p, "spnWeightAcc");
    spnIterAcc = wizardCount(p, "spnIterAcc", 1);
    spnTolAcc = tolerance(p, "spnTolAcc");
    lbMeasTypeAcc = caption(p, "lbMeasTypeAcc");
    cmbMeasTypeAcc = measure(p, "cmbMeasTypeAcc");
    // The order of the pairs is the order of the columns from left to right.
    wizardTestGrid(p, {{lblPulsesAcc, spnPulsesAcc}, {lblWeightAcc, spnWeightAcc}, {lblIterAcc, spnIterAcc},
                       {lblTolAcc, spnTolAcc}},
                   lbMeasTypeAcc, cmbMeasTypeAcc);

    wdMeterTimeRunTest = wizardPage(stackedWidget, "wdMeterTimeRunTest");
    p = wdMeterTimeRunTest;
    lblTimeTimRun = caption(p, "lblTimeTimRun");
    lblWeightTimRun = caption(p, "lblWeightTimRun");
    lblIterTimRun = caption(p, "lblIterTimRun");
    lblTolTimRun = caption(p, "lblTolTimRun");
    // Starts at one minute.
    teTimeTimRun = wizardDuration(p, "teTimeTimRun", QTime(0, 1, 0));
    spnWeightTimRun = weight(p, "spnWeightTimRun");
    spnIterTimRun = wizardCount(p, "spnIterTimRun", 1);
    spnTolTimRun = tolerance(p, "spnTolTimRun");
    lbMeasTypeTimRun = caption(p, "lbMeasTypeTimRun");
    cmbMeasTypeTimRun = measure(p, "cmbMeasTypeTimRun");
    wizardTestGrid(p, {{lblTimeTimRun, teTimeTimRun}, {lblWeightTimRun, spnWeightTimRun},
                       {lblIterTimRun, spnIterTimRun}, {lblTolTimRun, spnTolTimRun}},
                   lbMeasTypeTimRun, cmbMeasTypeTimRun);

    wdMeterDemandTest = wizardPage(stackedWidget, "wdMeterDemandTest");
    p = wdMeterDemandTest;
    lblIntervalDem = caption(p, "lblIntervalDem");
    lblWeightDem = caption(p, "lblWeightDem");
    lblIterDem = caption(p, "lblIterDem");
    lblTolDem = caption(p, "lblTolDem");
    // The interval starts at 15 minutes and the sub-interval below at 3, so one interval holds
    // five sub-intervals to begin with. Nothing in the form ties the two fields together.
    teIntervalDem = wizardDuration(p, "teIntervalDem", QTime(0, 15, 0));
    spnWeightDem = weight(p, "spnWeightDem");
    spnIterDem = wizardCount(p, "spnIterDem", 1);
    spnTolDem = tolerance(p, "spnTolDem");
    lblSubIntervalDem = caption(p, "lblSubIntervalDem");
    teSubIntervalDem = wizardDuration(p, "teSubIntervalDem", QTime(0, 3, 0));
    lbMeasTypeDem = caption(p, "lbMeasTypeDem");
    cmbMeasTypeDem = measure(p, "cmbMeasTypeDem");
    wizardTestGrid(p, {{lblIntervalDem, teIntervalDem}, {lblWeightDem, spnWeightDem}, {lblIterDem, spnIterDem},
                       {lblTolDem, spnTolDem}},
                   lbMeasTypeDem, cmbMeasTypeDem);
    // wizardTestGrid has just installed a QGridLayout on this page, so the cast holds; it must
    // come after that call, because before it the page has no such layout.
    auto* demandGrid = static_cast<QGridLayout*>(p->layout());
    // Rows 2 and 3 are free in column 0, as the measure type uses them only in the last column,
    // here 3. The sub-interval thus stands right under its interval.
    demandGrid->addWidget(lblSubIntervalDem, 2, 0);
    demandGrid->addWidget(teSubIntervalDem, 3, 0);

    wdMeterEnergyDeliveryTest = wizardPage(stackedWidget, "wdMeterEnergyDeliveryTest");
    p = wdMeterEnergyDeliveryTest;
    lblEnergyED = caption(p, "lblEnergyED");
    lblWeightED = caption(p, "lblWeightED");
    lblIterED = caption(p, "lblIterED");
    lblTolED = caption(p, "lblTolED");
    // The energy has to be above zero: it starts at 10 and can go down to 0.01.
    spnEnergyED = wizardNumber(p, "spnEnergyED", 0.01, 9999.99, 1, 10);
    spnWeightED = weight(p, "spnWeightED");
    spnIterED = wizardCount(p, "spnIterED", 1);
    spnTolED = tolerance(p, "spnTolED");
    lbMeasTypeED = caption(p, "lbMeasTypeED");
    cmbMeasTypeED = measure(p, "cmbMeasTypeED");
    wizardTestGrid(p, {{lblEnergyED, spnEnergyED}, {lblWeightED, spnWeightED}, {lblIterED, spnIterED},
                       {lblTolED, spnTolED}},
                   lbMeasTypeED, cmbMeasTypeED);

    wdMeterTimedRegisterTest = wizardPage(stackedWidget, "wdMeterTimedRegisterTest");
    p = wdMeterTimedRegisterTest;
    lblTimeTmdReg = caption(p, "lblTimeTmdReg");
    lblWeightTmdReg = caption(p, "lblWeightTmdReg");
    lblIterTmdReg = caption(p, "lblIterTmdReg");
    lblTolTmdReg = caption(p, "lblTolTmdReg");
    teTimeTmdReg = wizardDuration(p, "teTimeTmdReg", QTime(0, 1, 0));
    spnWeightTmdReg = weight(p, "spnWeightTmdReg");
    spnIterTmdReg = wizardCount(p, "spnIterTmdReg", 1);
    spnTolTmdReg = tolerance(p, "spnTolTmdReg");
    lbMeasTypeTmdReg = caption(p, "lbMeasTypeTmdReg");
    cmbMeasTypeTmdReg = measure(p, "cmbMeasTypeTmdReg");
    // The null pair keeps column 1 empty. The editors stand in columns 0, 2, 3 and 4, and the
    // measure type goes under the tolerance in column 4.
    wizardTestGrid(p, {{lblTimeTmdReg, teTimeTmdReg}, {nullptr, nullptr}, {lblWeightTmdReg, spnWeightTmdReg},
                       {lblIterTmdReg, spnIterTmdReg}, {lblTolTmdReg, spnTolTmdReg}},
                   lbMeasTypeTmdReg, cmbMeasTypeTmdReg);

    wdMeterDrive = wizardPage(stackedWidget, "wdMeterDrive");
    lblDurationDrv = caption(wdMeterDrive, "lblDurationDrv");
    teTimeDrive = wizardDuration(wdMeterDrive, "teTimeDrive", QTime(0, 1, 0));
    teTimeDrive->setMinimumWidth(150);
    // A drive has only a duration, so this page does not use wizardTestGrid. Expanding spacers
    // above, below and on both sides keep the caption and its field in the middle of the page; the
    // side spacers span the two rows these occupy.
    auto* driveGrid = new QGridLayout(wdMeterDrive);
    driveGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    driveGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0, 2, 1);
    driveGrid->addWidget(lblDurationDrv, 1, 1);
    driveGrid->addWidget(teTimeDrive, 2, 1);
    driveGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2, 2, 1);
    driveGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
}

// Adds the buttons to row 3 of the dialog's grid, so gridLayout must exist. They belong to the
// dialog and not to a page, and therefore stay visible while the pages change.
void Ui_u_TestSetup::setupButtons(QDialog* dialog)
{
    const auto button = [dialog](const char* name) {
        auto* key = FormParts::named<QPushButton>(dialog, QLatin1String(name));
        ThemeRole::setRole(key, QStringLiteral("testSetupBtn"));
        key->setMinimumSize(104, 48);
        key->setFocusPolicy(Qt::StrongFocus);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field
        // would then press one of them.
        key->setAutoDefault(false);
        return key;
    };
    btnBack = button("btnBack");
    lblPressButtons = wizardLabel(dialog, "lblPressButtons");
    ThemeRole::setRole(lblPressButtons, QStringLiteral("lblPressBtn"));
    lblPressButtons->setContentsMargins(8, 0, 8, 0);
    btnNext = button("btnNext");
    btnCancel = button("btnCancel");
    gridLayout->addWidget(btnBack, 3, 0);
    gridLayout->addWidget(lblPressButtons, 3, 1);
    gridLayout->addWidget(btnNext, 3, 2);
    gridLayout->addWidget(btnCancel, 3, 3);
    // The hint between BACK and NEXT takes the free width, which pushes BACK to the left edge and
    // the other two to the right.
    gridLayout->setColumnStretch(1, 1);
}

// Sets texts only and creates nothing, so it can run again after a language change. Entries are
// renamed in place, which keeps the lists' current choices.
void Ui_u_TestSetup::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(wizardText("Test Setup"));
    lblTitle->setText(wizardText("Test Setup"));
    btnBack->setText(wizardText("BACK"));
    lblPressButtons->setText(wizardText("Press F1 (Back), F4 (Next) or F5 (Cancel)"));
    btnNext->setText(wizardText("NEXT"));
    btnCancel->setText(wizardText("CANCEL"));

    lblMeterTestTypeMsg->setText(wizardText("Choose for specific meter test type!"));
    // The position in this array is the entry's index in the list. Code that goes by the index
    // depends on this order, so a new type needs a matching entry count in setupChoicePages as
    // well.
    const char* const testTypes[] = {"Accuracy", "Demand", "Drive", "Energy Delivery", "Timed Register", "Time Run"};
    for (int i = 0; i < 6; ++i)
        cmbMeterTestType->setItemText(i, wizardText(testTypes[i]));
    lblMeterTestTypeNote->setText(wizardText("\"Meter accuracy tests\""));

    lblLoadTypeMsg->setText(wizardText("Select load type!"));
    const char* const loadTypes[] = {"FL / SFL", "LL / SLL", "PF / SPF", "PFL / SPFL", "RFL / SRFL", "RLL / SRLL"};
    // The loop also stops at the list's own count, so a list left with fewer than six entries is
    // renamed only as far as it goes.
    for (int i = 0; i < 6 && i < cmbLoadType->count(); ++i)
        cmbLoadType->setItemText(i, wizardText(loadTypes[i]));
    lblLoadTypeNote->setText(wizardText("Customer Load \n(Use your sytem load during testing)"));

    lblAtTA->setText(wizardText("@TA"));
    lblRms->setText(wizardText("RMS"));
    lblPhase->setText(wizardText("Phase"));
    lblHarmonicFile->setText(wizardText("Harmonic File"));
    lblPhaseA->setText(wizardText("PHASE A"));
    lblPhaseB->setText(wizardText("PHASE B"));
    lblPhaseC->setText(wizardText("PHASE C"));
    // Only entry 0 is renamed; entries added after it keep their text.
    for (QComboBox* harm : {cmbHarmA, cmbHarmB, cmbHarmC})
        harm->setItemText(0, wizardText("SINUSOIDAL"));
    lblNameOfTest->setText(wizardText("Name of Test:"));

    lblPulsesAcc->setText(wizardText("PULSES"));
    lblTimeTimRun->setText(wizardText("TIME"));
    lblIntervalDem->setText(wizardText("INTERVAL"));
    lblSubIntervalDem->setText(wizardText("SUB-INTERVAL"));
    lblEnergyED->setText(wizardText("ENERGY"));
    lblTimeTmdReg->setText(wizardText("TIME"));
    lblDurationDrv->setText(wizardText("DURATION"));
    // The drive page has no weight, iteration, tolerance or measure type, so these groups name
    // five pages each.
    for (QLabel* label : {lblWeightAcc, lblWeightTimRun, lblWeightDem, lblWeightED, lblWeightTmdReg})
        label->setText(wizardText("WEIGHT"));
    for (QLabel* label : {lblIterAcc, lblIterTimRun, lblIterDem, lblIterED, lblIterTmdReg})
        label->setText(wizardText("ITERATION"));
    // The line break is part of the source text and keeps the caption to two short lines over its
    // narrow editor.
    for (QLabel* label : {lblTolAcc, lblTolTimRun, lblTolDem, lblTolED, lblTolTmdReg})
        label->setText(wizardText("TEST\nTOLERANCE"));
    for (QDoubleSpinBox* box : {spnTolAcc, spnTolTimRun, spnTolDem, spnTolED, spnTolTmdReg})
        box->setSuffix(wizardText("%"));
    for (QLabel* label : {lbMeasTypeAcc, lbMeasTypeTimRun, lbMeasTypeDem, lbMeasTypeED, lbMeasTypeTmdReg})
        label->setText(wizardText("MEASURE TYPE"));
    const char* const measureTypes[] = {"WH", "VAR", "VA"};
    // The five lists share one set of texts and one order, so an index means the same measure type
    // on each page.
    for (QComboBox* list : {cmbMeasTypeAcc, cmbMeasTypeTimRun, cmbMeasTypeDem, cmbMeasTypeED, cmbMeasTypeTmdReg}) {
        for (int i = 0; i < 3; ++i)
            list->setItemText(i, wizardText(measureTypes[i]));
    }
    // The format decides which parts of the time can be seen and edited. It goes through
    // translation like the captions, so a translated format has to keep hours, minutes and
    // seconds.
    for (QTimeEdit* box : {teTimeTimRun, teIntervalDem, teSubIntervalDem, teTimeTmdReg, teTimeDrive})
        box->setDisplayFormat(wizardText("hh:mm:ss"));
}
