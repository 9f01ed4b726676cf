/*
 * Builds the widgets of the test setup wizard in code: a title, a stack of pages, a key hint and
 * three buttons, from top to bottom. Small helpers make named and themed widgets, and the page
 * methods use them to fill the widget pointers held by the form class. The order of the calls in
 * setupUi counts twice: it gives the pages their index in the stack, and the tab chain needs its
 * widgets to exist already. Object names matter as well, because the last step connects the
 * dialog's slots by name.
 */
#include "Ui_u_TestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// The token is a theme role and is separate from the object name, so several widgets can share
// one, as the three buttons do with testSetupBtn.
void mark(QWidget* widget, const char* token)
{
    ThemeRole::setRole(widget, QLatin1String(token));
}

// Pages get their index from the order of these calls, starting at 0. Moving a call or adding one
// in the middle shifts the pages behind it, and code that picks a page by number must follow.
QWidget* page(QStackedWidget* stack, const char* name)
{
    return FormParts::stackPage(stack, QLatin1String(name), QStringLiteral("wdgtPage"));
}

// The centred default suits messages and column heads; captions that stand beside a field pass a
// right alignment so that they end next to it.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment = Qt::AlignCenter)
{
    return FormParts::label(parent, QLatin1String(name), text, alignment);
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = FormParts::named<QComboBox>(parent, QLatin1String(name));
    // The box is still empty here, so the first item becomes the current one. The order of the
    // items is also their index.
    c->addItems(items);
    return c;
}

QDoubleSpinBox* doubleBox(QWidget* parent, const char* name, double minimum, double maximum, double value)
{
    // Two decimals are fixed for these boxes, which is why limits are written as 99.99 or 359.99:
    // the largest values below 100 and 360 that the box can show.
    return FormParts::decimalBox(parent, QLatin1String(name), 2, minimum, maximum, value);
}

QSpinBox* intBox(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    return FormParts::countBox(parent, QLatin1String(name), minimum, maximum, value);
}

QTimeEdit* timeBox(QWidget* parent, const char* name, const QTime& time)
{
    auto* box = FormParts::keyedBox<QTimeEdit>(parent, QLatin1String(name), Qt::AlignCenter);
    // The format shows seconds although the callers give hours and minutes: QTime(0, 1) appears as
    // 00:01:00 and QTime(0, 15) as 00:15:00.
    box->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    box->setTime(time);
    return box;
}

// A question, its combo box and the note under it, centred on the page.
void choicePage(QWidget* pageWidget, QLabel* message, QComboBox* choices, QLabel* note)
{
    // The three widgets must already be children of the page; the layout only places them.
    auto* column = new QVBoxLayout(pageWidget);
    column->setContentsMargins(16, 8, 16, 8);
    mark(message, "lblMsg");
    mark(note, "lblNote");
    // Without wrapping, a long note would set the minimum width of the page, and through the stack
    // that of the dialog.
    note->setWordWrap(true);
    choices->setFixedWidth(235);
    // This stretch and the equal one after the note share the spare height, which keeps the group
    // in the middle whatever height the stack gets.
    column->addStretch(1);
    column->addWidget(message);
    column->addSpacing(6);
    column->addWidget(choices, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(note);
    column->addStretch(1);
}

// The weight, iteration, tolerance and measure type of a meter test page.
struct CommonFields
{
    // The members are references to the form's own pointers, not copies. The struct can therefore
    // be filled in before the widgets exist, and what makeCommonFields assigns through it lands in
    // the form class.
    QLabel*& weightLabel;
    QDoubleSpinBox*& weight;
    QLabel*& iterLabel;
    QSpinBox*& iter;
    QLabel*& tolLabel;
    QDoubleSpinBox*& tol;
    QLabel*& measLabel;
    QComboBox*& meas;
};

// Creates the eight widgets shared by the meter pages and stores them through f. The struct is
// const, but that only fixes which pointers it refers to; the pointers themselves can still be
// assigned. Nothing is placed here: the caller lays the widgets out afterwards.
void makeCommonFields(QWidget* parent, const CommonFields& f, const char* suffix)
{
    // Stem and suffix give the object name, which equals the name of the form's field: "spnWeight"
    // with "Acc" becomes spnWeightAcc. The byte array is a temporary that lives until the end of
    // the calling statement, so its constData() may be used within that call but not kept.
    const auto name = [suffix](const char* stem) { return QByteArray(stem) + suffix; };
    f.weightLabel = makeLabel(parent, name("lblWeight").constData(), QStringLiteral("WEIGHT"), Qt::AlignRight | Qt::AlignVCenter);
    // A weight of 0 is allowed, while the iteration count below starts at 1.
    f.weight = doubleBox(parent, name("spnWeight").constData(), 0, 99.99, 1);
    f.iterLabel = makeLabel(parent, name("lblIter").constData(), QStringLiteral("ITERATION"), Qt::AlignRight | Qt::AlignVCenter);
    f.iter = intBox(parent, name("spnIter").constData(), 1, 99, 1);
    f.tolLabel = makeLabel(parent, name("lblTol").constData(), QStringLiteral("TEST\nTOLERANCE"), Qt::AlignRight | Qt::AlignVCenter);
    f.tol = doubleBox(parent, name("spnTol").constData(), 0.01, 10, 0.5);
    // The step equals the smallest value the box can show, so one step up from 0.50% gives 0.51%.
    // With Qt's usual step of 1, a single step down would already hit the lower limit of 0.01.
    f.tol->setSingleStep(0.01);
    f.tol->setSuffix(QStringLiteral("%"));
    f.measLabel = makeLabel(parent, name("lbMeasType").constData(), QStringLiteral("MEASURE TYPE"), Qt::AlignRight | Qt::AlignVCenter);
    f.meas = combo(parent, name("cmbMeasType").constData(),
                   {QStringLiteral("WH"), QStringLiteral("VAR"), QStringLiteral("VA")});
}

// Makes a grid of four columns: captions in 0 and 2, fields in 1 and 3. Only the field columns
// stretch, so the captions keep their natural width and the two halves share the rest.
QGridLayout* fieldGrid(QWidget* pageWidget)
{
    auto* grid = new QGridLayout(pageWidget);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

// The column is that of the caption, and the field takes the next one. With fieldGrid this means
// passing 0 for the left half and 2 for the right.
void addPair(QGridLayout* grid, int row, int column, QLabel* caption, QWidget* field)
{
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1);
}

// The usual meter page: the test's own field at the top left, weight at the
// top right, then iteration, tolerance and measure type.
void meterPage(QWidget* pageWidget, QLabel* firstLabel, QWidget* first, const CommonFields& f)
{
    // The widgets are read through f at this point, so makeCommonFields must have run for the same
    // struct first; before that the references lead to pointers with no value.
    QGridLayout* grid = fieldGrid(pageWidget);
    grid->setRowStretch(0, 1);
    addPair(grid, 1, 0, firstLabel, first);
    addPair(grid, 1, 2, f.weightLabel, f.weight);
    addPair(grid, 2, 0, f.iterLabel, f.iter);
    addPair(grid, 2, 2, f.tolLabel, f.tol);
    addPair(grid, 3, 0, f.measLabel, f.meas);
    // Rows 0 and 4 hold no widgets and stretch equally, which centres rows 1 to 3 vertically.
    grid->setRowStretch(4, 1);
}
}

// Runs once for a new dialog. The dialog's own column is filled from top to bottom, so the order
// of the addWidget calls is the order on screen.
void Ui_u_TestSetup::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_TestSetup"));
    dialog->resize(633, 327);
    KevaruTheme::applyPopupLook(dialog, QStringLiteral("u_TestSetup"), {QStringLiteral("checkBoxHover")});

    auto* column = FormParts::layout<QVBoxLayout>(dialog, 8, 8, 8, 8, 4);
    lblTitle = makeLabel(dialog, "lblTitle", QStringLiteral("Test Setup"));
    mark(lblTitle, "popupLabelTitle");
    lblTitle->setMinimumHeight(28);
    column->addWidget(lblTitle);

    stckWdgt = FormParts::named<QStackedWidget>(dialog, QStringLiteral("stckWdgt"));
    mark(stckWdgt, "stckWdgt");
    // The stretch factor gives spare height to the stack, while the title, the hint and the
    // buttons keep theirs.
    column->addWidget(stckWdgt, 1);

    // These three calls add pages 0 to 4, page 5 and pages 6 to 12. Their order has to stay in
    // step with the page numbering that the wizard uses.
    setupChoicePages();
    setupAdvancedLoadPage();
    setupMeterPages();

    lblPressButtons = makeLabel(dialog, "lblPressButtons", QStringLiteral("Press F1 (Back), F4 (Next) or F5 (Cancel)"));
    mark(lblPressButtons, "lblPressBtn");
    column->addWidget(lblPressButtons);

    // Made without a parent, this row is taken over by the column in addLayout further down.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(24);
    // The three buttons differ in name and text only, so their size, role and focus rules are kept
    // in one place.
    const auto button = [dialog](const char* name, const QString& text) {
        auto* b = new QPushButton(text, dialog);
        b->setObjectName(QLatin1String(name));
        mark(b, "testSetupBtn");
        b->setMinimumSize(104, 48);
        b->setFocusPolicy(Qt::StrongFocus);
        // An auto-default button becomes the dialog's default while it has the focus, so Enter
        // presses the button that the user has tabbed to.
        b->setAutoDefault(true);
        b->setDefault(true);
        return b;
    };
    btnBack = button("btnBack", QStringLiteral("BACK"));
    btnNext = button("btnNext", QStringLiteral("NEXT"));
    btnCancel = button("btnCancel", QStringLiteral("CANCEL"));
    // Stretches at both ends keep the three buttons together in the middle of the row.
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The chain runs from the first page to the CANCEL button, so it can be built only now that
    // the pages and buttons exist.
    setupTabOrder();
    // The wizard opens on the test category page, which was the first one added.
    stckWdgt->setCurrentIndex(0);
    // Qt looks through the dialog's children for object names that match slots of the form
    // on_name_signal. Children added or renamed after this call would not be connected.
    QMetaObject::connectSlotsByName(dialog);
}

// Adds pages 0 to 4, which all have the same shape: a question, a list and a note. The note's
// first text belongs to the first entry of the list, since that is the one selected at the start;
// a change to the first entry needs a matching note.
void Ui_u_TestSetup::setupChoicePages()
{
    wdTestCategory = page(stckWdgt, "wdTestCategory");
    lblTestCategMsg = makeLabel(wdTestCategory, "lblTestCategMsg", QStringLiteral("Choose test category!"));
    cmbTestCategory = combo(wdTestCategory, "cmbTestCategory",
                            {QStringLiteral("Meter Test"), QStringLiteral("CT Test"), QStringLiteral("VT Test"),
                             QStringLiteral("Site Scan")});
    lblTestCategNote = makeLabel(wdTestCategory, "lblTestCategNote", QStringLiteral("\"All meter related tests\""));
    choicePage(wdTestCategory, lblTestCategMsg, cmbTestCategory, lblTestCategNote);

    wdMeterTestType = page(stckWdgt, "wdMeterTestType");
    lblMeterTestTypeMsg =
        makeLabel(wdMeterTestType, "lblMeterTestTypeMsg", QStringLiteral("Choose for specific meter test type!"));
    // The entries are not in the order of the test pages. Demand has index 1 here, but its page
    // comes third among the meter pages, after accuracy and time run, so a page number can't be
    // had by adding an offset to this index.
    cmbMeterTestType = combo(wdMeterTestType, "cmbMeterTestType",
                             {QStringLiteral("Accuracy"), QStringLiteral("Demand"), QStringLiteral("Drive"),
                              QStringLiteral("Energy Delivery"), QStringLiteral("Timed Register"),
                              QStringLiteral("Time Run")});
    lblMeterTestTypeNote = makeLabel(wdMeterTestType, "lblMeterTestTypeNote", QStringLiteral("\"Meter accuracy tests\""));
    choicePage(wdMeterTestType, lblMeterTestTypeMsg, cmbMeterTestType, lblMeterTestTypeNote);

    wdCTTestType = page(stckWdgt, "wdCTTestType");
    lblCtTestTypeMsg = makeLabel(wdCTTestType, "lblCtTestTypeMsg", QStringLiteral("Choose for specific CT test type!"));
    cmbCtTestType = combo(wdCTTestType, "cmbCtTestType",
                          {QStringLiteral("Ratio w/ Burden"), QStringLiteral("Ratio Only"), QStringLiteral("Burden Only"),
                           QStringLiteral("Admittance"), QStringLiteral("Demagnetization"),
                           QStringLiteral("CT Verification")});
    lblCtTestTypeNote = makeLabel(wdCTTestType, "lblCtTestTypeNote",
                              QStringLiteral("\"Select for ratio tests with burden changes being applied\""));
    choicePage(wdCTTestType, lblCtTestTypeMsg, cmbCtTestType, lblCtTestTypeNote);

    wdVTTestType = page(stckWdgt, "wdVTTestType");
    lblVtTestTypeMsg = makeLabel(wdVTTestType, "lblVtTestTypeMsg", QStringLiteral("Choose for specific VT test type!"));
    cmbVtTestType = combo(wdVTTestType, "cmbVtTestType", {QStringLiteral("VT Verification")});
    lblVtTestTypeNote =
        makeLabel(wdVTTestType, "lblVtTestTypeNote", QStringLiteral("\"Verify VT Nameplate Info with Database\""));
    choicePage(wdVTTestType, lblVtTestTypeMsg, cmbVtTestType, lblVtTestTypeNote);

    wdLoadType = page(stckWdgt, "wdLoadType");
    lblLoadTypeMsg = makeLabel(wdLoadType, "lblLoadTypeMsg", QStringLiteral("Select load type!"));
    cmbLoadType = combo(wdLoadType, "cmbLoadType",
                        {QStringLiteral("CL"), QStringLiteral("FL / SFL"), QStringLiteral("LL / SLL"),
                         QStringLiteral("PF / SPF"), QStringLiteral("PFL / SPFL"), QStringLiteral("RFL / SRFL"),
                         QStringLiteral("RLL / SRLL")});
    lblLoadTypeNote =
        makeLabel(wdLoadType, "lblLoadTypeNote", QStringLiteral("Customer Load \n(Use your sytem load during testing)"));
    choicePage(wdLoadType, lblLoadTypeMsg, cmbLoadType, lblLoadTypeNote);
}

// Adds page 5: a table with one row per phase, under a row of column heads, and a bottom line with
// the test's name and the frequency.
void Ui_u_TestSetup::setupAdvancedLoadPage()
{
    wdAdvancedLoad = page(stckWdgt, "wdAdvancedLoad");
    QWidget* p = wdAdvancedLoad;
    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(10, 4, 10, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    lblAtTA = makeLabel(p, "lblAtTA", QStringLiteral("@TA"));
    lblRms = makeLabel(p, "lblRms", QStringLiteral("RMS"));
    lblPhase = makeLabel(p, "lblPhase", QStringLiteral("Phase"));
    lblHarmonicFile = makeLabel(p, "lblHarmonicFile", QStringLiteral("Harmonic File"));
    grid->addWidget(lblAtTA, 0, 1);
    grid->addWidget(lblRms, 0, 2);
    grid->addWidget(lblPhase, 0, 3);
    grid->addWidget(lblHarmonicFile, 0, 4);

    // Builds one table row and stores its widgets through the reference parameters, so the
    // pointers in the form class are set by the call. The suffix completes the object names: "B"
    // gives chkUseTaB, spnIrmsB, spnIphB and cmbHarmB. The phase label's name is passed whole.
    const auto row = [&](int r, const char* phaseName, const QString& text, QLabel*& phaseLabel, QCheckBox*& useTa,
                         QDoubleSpinBox*& irms, QDoubleSpinBox*& iph, QComboBox*& harm, const char* suffix,
                         double angle) {
        const auto name = [suffix](const char* stem) { return QByteArray(stem) + suffix; };
        phaseLabel = makeLabel(p, phaseName, text, Qt::AlignLeft | Qt::AlignVCenter);
        useTa = FormParts::named<QCheckBox>(p, QLatin1String(name("chkUseTa")));
        irms = doubleBox(p, name("spnIrms").constData(), 0, 5, 5);
        // Both signs are accepted, so the same direction can be entered as 240 or as -120 degrees.
        iph = doubleBox(p, name("spnIph").constData(), -359.99, 359.99, angle);
        harm = combo(p, name("cmbHarm").constData(), {QStringLiteral("SINUSOIDAL")});
        grid->addWidget(phaseLabel, r, 0);
        grid->addWidget(useTa, r, 1, Qt::AlignCenter);
        grid->addWidget(irms, r, 2);
        grid->addWidget(iph, r, 3);
        grid->addWidget(harm, r, 4);
    };
    // The last argument is the starting angle. Phases A, B and C begin at 0, 120 and 240 degrees,
    // a third of a turn apart.
    row(1, "lblPhaseA", QStringLiteral("PHASE A"), lblPhaseA, chkUseTaA, spnIrmsA, spnIphA, cmbHarmA, "A", 0);
    row(2, "lblPhaseB", QStringLiteral("PHASE B"), lblPhaseB, chkUseTaB, spnIrmsB, spnIphB, cmbHarmB, "B", 120);
    row(3, "lblPhaseC", QStringLiteral("PHASE C"), lblPhaseC, chkUseTaC, spnIrmsC, spnIphC, cmbHarmC, "C", 240);
    // The minimum widths keep the RMS and angle values readable, and the harmonic file column
    // takes the width left over.
    grid->setColumnMinimumWidth(2, 96);
    grid->setColumnMinimumWidth(3, 96);
    grid->setColumnStretch(4, 1);

    // The name and frequency go into a layout of their own, so their widths don't have to follow
    // the columns of the table above.
    auto* bottom = new QHBoxLayout();
    lblNameOfTest = makeLabel(p, "lblNameOfTest", QStringLiteral("Name of Test:"), Qt::AlignRight | Qt::AlignVCenter);
    txtTestTag = FormParts::named<QLineEdit>(p, QStringLiteral("txtTestTag"));
    lblFrequency = makeLabel(p, "lblFrequency", QStringLiteral("Frequency:"), Qt::AlignRight | Qt::AlignVCenter);
    // Accepts 45 to 65 and starts at 60, with two decimals like the other boxes.
    spnFreq = doubleBox(p, "spnFreq", 45, 65, 60);
    spnFreq->setFixedWidth(80);
    bottom->addWidget(lblNameOfTest);
    bottom->addWidget(txtTestTag, 1);
    bottom->addSpacing(8);
    bottom->addWidget(lblFrequency);
    bottom->addWidget(spnFreq);
    // Row 4 comes right below the phase rows 1 to 3, and the span of five covers columns 0 to 4.
    grid->addLayout(bottom, 4, 0, 1, 5);
}

// Adds pages 6 to 12: accuracy, time run, demand, energy delivery, timed register, drive and site
// scan. The first five have the common fields; drive and site scan do without them.
void Ui_u_TestSetup::setupMeterPages()
{
    wdMeterAccuracyTest = page(stckWdgt, "wdMeterAccuracyTest");
    lblPulsesAcc = makeLabel(wdMeterAccuracyTest, "lblPulsesAcc", QStringLiteral("PULSES"), Qt::AlignRight | Qt::AlignVCenter);
    spnPulsesAcc = intBox(wdMeterAccuracyTest, "spnPulsesAcc", 1, 99, 3);
    // The pointers named here have no value yet; the struct only binds to them. For each such page
    // the order is struct, makeCommonFields, then layout.
    const CommonFields acc{lblWeightAcc, spnWeightAcc, lblIterAcc, spnIterAcc, lblTolAcc, spnTolAcc, lbMeasTypeAcc, cmbMeasTypeAcc};
    makeCommonFields(wdMeterAccuracyTest, acc, "Acc");
    meterPage(wdMeterAccuracyTest, lblPulsesAcc, spnPulsesAcc, acc);

    wdMeterTimeRunTest = page(stckWdgt, "wdMeterTimeRunTest");
    lblTimeTimRun = makeLabel(wdMeterTimeRunTest, "lblTimeTimRun", QStringLiteral("TIME"), Qt::AlignRight | Qt::AlignVCenter);
    teTimeTimRun = timeBox(wdMeterTimeRunTest, "teTimeTimRun", QTime(0, 1));
    const CommonFields run{lblWeightTimRun, spnWeightTimRun, lblIterTimRun, spnIterTimRun,
                           lblTolTimRun,    spnTolTimRun,    lbMeasTypeTimRun, cmbMeasTypeTimRun};
    makeCommonFields(wdMeterTimeRunTest, run, "TimRun");
    meterPage(wdMeterTimeRunTest, lblTimeTimRun, teTimeTimRun, run);

    // The demand page has two times and a clock option of its own, too much for meterPage, so it
    // is laid out by hand with the same grid and pairs.
    wdMeterDemandTest = page(stckWdgt, "wdMeterDemandTest");
    QWidget* d = wdMeterDemandTest;
    lblIntervalDem = makeLabel(d, "lblIntervalDem", QStringLiteral("INTERVAL"), Qt::AlignRight | Qt::AlignVCenter);
    teIntervalDem = timeBox(d, "teIntervalDem", QTime(0, 15));
    lblSubIntervalDem = makeLabel(d, "lblSubIntervalDem", QStringLiteral("SUB-INTERVAL"), Qt::AlignRight | Qt::AlignVCenter);
    teSubIntervalDem = timeBox(d, "teSubIntervalDem", QTime(0, 3));
    lblSyncToClock = makeLabel(d, "lblSyncToClock", QStringLiteral("SYNC TO \nCLOCK"), Qt::AlignRight | Qt::AlignVCenter);
    chkSyncToClock = FormParts::named<QCheckBox>(d, QStringLiteral("chkSyncToClock"));
    const CommonFields dem{lblWeightDem, spnWeightDem, lblIterDem, spnIterDem, lblTolDem, spnTolDem, lbMeasTypeDem, cmbMeasTypeDem};
    makeCommonFields(d, dem, "Dem");
    label = makeLabel(d, "label",
                    QStringLiteral("Enabling \"sync to clock\" checkbox\nwill let demand test run based on\nGPS time at "
                                   "15 minutes interval"),
                    Qt::AlignLeft | Qt::AlignVCenter);
    mark(label, "lblHint");
    // The fields fill rows 0 to 3, with the page's own on the left and the common ones on the
    // right. No empty stretch rows are added, unlike in meterPage.
    QGridLayout* grid = fieldGrid(d);
    addPair(grid, 0, 0, lblIntervalDem, teIntervalDem);
    addPair(grid, 0, 2, dem.weightLabel, dem.weight);
    addPair(grid, 1, 0, lblSubIntervalDem, teSubIntervalDem);
    addPair(grid, 1, 2, dem.iterLabel, dem.iter);
    grid->addWidget(lblSyncToClock, 2, 0);
    // Aligning to the left keeps the checkbox beside its caption instead of letting it fill the
    // stretched column.
    grid->addWidget(chkSyncToClock, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    addPair(grid, 2, 2, dem.tolLabel, dem.tol);
    // The hint has no field beside it, so it spans the caption and field columns of the left half.
    grid->addWidget(label, 3, 0, 1, 2);
    addPair(grid, 3, 2, dem.measLabel, dem.meas);

    wdMeterEnergyDeliveryTest = page(stckWdgt, "wdMeterEnergyDeliveryTest");
    lblEnergyED = makeLabel(wdMeterEnergyDeliveryTest, "lblEnergyED", QStringLiteral("ENERGY"), Qt::AlignRight | Qt::AlignVCenter);
    spnEnergyED = doubleBox(wdMeterEnergyDeliveryTest, "spnEnergyED", 0.01, 9999.99, 10);
    const CommonFields ed{lblWeightED, spnWeightED, lblIterED, spnIterED, lblTolED, spnTolED, lbMeasTypeED, cmbMeasTypeED};
    makeCommonFields(wdMeterEnergyDeliveryTest, ed, "ED");
    meterPage(wdMeterEnergyDeliveryTest, lblEnergyED, spnEnergyED, ed);

    wdMeterTimedRegisterTest = page(stckWdgt, "wdMeterTimedRegisterTest");
    lblTimeTmdReg = makeLabel(wdMeterTimedRegisterTest, "lblTimeTmdReg", QStringLiteral("TIME"), Qt::AlignRight | Qt::AlignVCenter);
    teTimeTmdReg = timeBox(wdMeterTimedRegisterTest, "teTimeTmdReg", QTime(0, 1));
    const CommonFields reg{lblWeightTmdReg, spnWeightTmdReg, lblIterTmdReg, spnIterTmdReg,
                           lblTolTmdReg,    spnTolTmdReg,    lbMeasTypeTmdReg, cmbMeasTypeTmdReg};
    makeCommonFields(wdMeterTimedRegisterTest, reg, "TmdReg");
    meterPage(wdMeterTimedRegisterTest, lblTimeTmdReg, teTimeTmdReg, reg);

    // A drive test asks for a duration alone, so one centred line takes the place of the grid.
    wdMeterDrive = page(stckWdgt, "wdMeterDrive");
    lblDurationDrv = makeLabel(wdMeterDrive, "lblDurationDrv", QStringLiteral("DURATION"), Qt::AlignRight | Qt::AlignVCenter);
    teTimeDrive = timeBox(wdMeterDrive, "teTimeDrive", QTime(0, 1));
    teTimeDrive->setMinimumWidth(150);
    auto* drive = new QHBoxLayout(wdMeterDrive);
    drive->addStretch(1);
    drive->addWidget(lblDurationDrv);
    drive->addWidget(teTimeDrive);
    drive->addStretch(1);

    // The last page, index 12, holds one yes or no choice. The question is a label of its own
    // above the checkbox, which carries no text.
    wdSiteScanTest = page(stckWdgt, "wdSiteScanTest");
    lblSiteScanQuestion =
        makeLabel(wdSiteScanTest, "lblSiteScanQuestion", QStringLiteral("Do you want to include waveform capture?"));
    mark(lblSiteScanQuestion, "lblMsg");
    chkWfmCapture = FormParts::named<QCheckBox>(wdSiteScanTest, QStringLiteral("chkWfmCapture"));
    lblSiteScanNote = makeLabel(wdSiteScanTest, "lblSiteScanNote", QStringLiteral("Note: This will consume more memory!"));
    mark(lblSiteScanNote, "lblNote2");
    auto* scan = new QVBoxLayout(wdSiteScanTest);
    scan->addStretch(1);
    scan->addWidget(lblSiteScanQuestion);
    scan->addWidget(chkWfmCapture, 0, Qt::AlignHCenter);
    scan->addWidget(lblSiteScanNote);
    scan->addStretch(1);
}

// Links the input widgets of the whole form into one chain, page after page, ending with the
// buttons. Qt passes over widgets that are not visible, so only the current page takes part: on
// the CT page, Tab goes from cmbCtTestType to btnBack. A new input has to be added at its place in
// this list.
void Ui_u_TestSetup::setupTabOrder()
{
    const QList<QWidget*> chain = {
        cmbTestCategory, cmbMeterTestType, cmbCtTestType, cmbVtTestType, cmbLoadType,
        chkUseTaA, spnIrmsA, spnIphA, cmbHarmA, chkUseTaB, spnIrmsB, spnIphB, cmbHarmB,
        chkUseTaC, spnIrmsC, spnIphC, cmbHarmC, txtTestTag, spnFreq,
        spnPulsesAcc, spnWeightAcc, spnIterAcc, spnTolAcc, cmbMeasTypeAcc,
        teTimeTimRun, spnWeightTimRun, spnIterTimRun, spnTolTimRun, cmbMeasTypeTimRun,
        teIntervalDem, spnWeightDem, spnIterDem, spnTolDem, teSubIntervalDem, chkSyncToClock, cmbMeasTypeDem,
        spnEnergyED, spnWeightED, spnIterED, spnTolED, cmbMeasTypeED,
        teTimeTmdReg, spnWeightTmdReg, spnIterTmdReg, spnTolTmdReg, cmbMeasTypeTmdReg,
        teTimeDrive, chkWfmCapture, btnBack, btnNext, btnCancel};
    // Starts at 1 because each step ties a widget to the one before it. The pairs must be set from
    // front to back, since each call moves the second widget to just behind the first.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
