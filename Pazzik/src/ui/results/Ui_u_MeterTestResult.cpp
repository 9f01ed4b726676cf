/*
 * Builds the page for a single meter test from nested boxes and two stacks. The upper box holds
 * the header row, a section bar and a stack with one page for a running test and one for its
 * result; the lower stack holds the generator widget and the page for meter display readings.
 * setupUi() creates each container before calling the method that fills it, and sets the tab order
 * last, when the fields of all parts exist. The code sets only the starting pages and texts.
 */
#include "Ui_u_MeterTestResult.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Captions are aligned right by default, so that the text ends next to the field it belongs to.
QLabel* caption(QWidget* parent, const char* name, const QString& text,
                Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    return FormParts::plainLabel(parent, QLatin1String(name), text, alignment);
}

// Centred, because most of these captions stand above a field and not beside it.
QLabel* italic(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = caption(parent, name, text, Qt::AlignCenter);
    ThemeRole::setRole(label, QStringLiteral("italicCaption"));
    return label;
}

// A field for showing text at a fixed size. The height of 30 is what the header and running-test
// rows use; setupResults() lowers it for its own fields.
QLineEdit* shown(QWidget* parent, const char* name, int width = 101)
{
    QLineEdit* field = FormParts::shownText(parent, QLatin1String(name), Qt::AlignCenter);
    field->setFixedSize(width, 30);
    return field;
}

// An entry box for a meter reading that takes no negative numbers; a value above the maximum is
// held to it. Boxes with three decimals step by 0.001, the others keep the spin box's usual step
// of 1.
QDoubleSpinBox* reading(QWidget* parent, const char* name, int decimals, double maximum)
{
    auto* box = FormParts::keyedBox<QDoubleSpinBox>(parent, QLatin1String(name), Qt::AlignRight | Qt::AlignVCenter);
    box->setDecimals(decimals);
    box->setRange(0, maximum);
    if (decimals == 3)
        box->setSingleStep(0.001);
    box->setMinimumWidth(150);
    return box;
}
}

void Ui_u_MeterTestResult::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterTestResult"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("results"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 6, 4, 6, 4, 4);

    grpResults = FormParts::named<QGroupBox>(page, QStringLiteral("grpResults"));
    // As high as its rows, also when a meter-readings test hides the parameters.
    grpResults->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ThemeRole::setRole(grpResults, QStringLiteral("panel"));
    auto* results = FormParts::layout<QVBoxLayout>(grpResults, 0, 0, 0, 2, 2);
    // Needs grpResults as the parent of its widgets, and sets grpTParamHdr, which the next line
    // adds.
    setupHeader();
    results->addWidget(grpTParamHdr);
    lblTestParameters = new QLabel(QStringLiteral("TEST PARAMETERS"), grpResults);
    lblTestParameters->setObjectName(QStringLiteral("lblTestParameters"));
    lblTestParameters->setFixedHeight(24);
    ThemeRole::setRole(lblTestParameters, QStringLiteral("sectionBar"));
    results->addWidget(lblTestParameters);
    stackedWidget = FormParts::named<QStackedWidget>(grpResults, QStringLiteral("stackedWidget"));
    stackedWidget->setFixedHeight(60);
    // A meter-readings test hides the parameters; the rows above keep their place.
    QSizePolicy keepsPlace = stackedWidget->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change takes effect only once it is set back.
    stackedWidget->setSizePolicy(keepsPlace);
    // The order of these two calls fixes the page numbers: the running test's page is 0 and the
    // result's page is 1. Both add themselves to stackedWidget, which must exist by now.
    setupActive();
    setupResults();
    stackedWidget->setCurrentIndex(0);
    results->addWidget(stackedWidget);
    column->addWidget(grpResults);

    bottomWidgets = FormParts::named<QStackedWidget>(page, QStringLiteral("bottomWidgets"));
    ThemeRole::setRole(bottomWidgets, QStringLiteral("panel"));
    // Created without a parent; adding it to bottomWidgets below hands over the ownership.
    meterMeasurements = new QWidget();
    meterMeasurements->setObjectName(QStringLiteral("meterMeasurements"));
    auto* measurements = new QVBoxLayout(meterMeasurements);
    measurements->setContentsMargins(0, 0, 0, 0);
    widWfgSetup = new u_WfgSetupUtil(meterMeasurements);
    widWfgSetup->setObjectName(QStringLiteral("widWfgSetup"));
    measurements->addWidget(widWfgSetup);
    bottomWidgets->addWidget(meterMeasurements);
    // Adds the second page of the lower stack and sets meterDisplayReadingsPage, which is then
    // made the page shown first.
    setupReadings();
    bottomWidgets->setCurrentWidget(meterDisplayReadingsPage);
    // The stretch gives this stack the height left over, while the box above stays as high as its
    // content.
    column->addWidget(bottomWidgets, 1);

    // Each call starts at the field where the one before ended. A field put in between needs the
    // call around that place split in two, or the chain is broken there. The order runs through
    // the header, the running test, its result and then the readings, first the left column and
    // then the right.
    QWidget::setTabOrder(txtTag, txtIter);
    QWidget::setTabOrder(txtIter, txtTestStatus);
    QWidget::setTabOrder(txtTestStatus, txtPreset);
    QWidget::setTabOrder(txtPreset, txtActual);
    QWidget::setTabOrder(txtActual, txtRemain);
    QWidget::setTabOrder(txtRemain, txtPulsesTrun);
    QWidget::setTabOrder(txtPulsesTrun, txtWHrs);
    QWidget::setTabOrder(txtWHrs, txtParamResults);
    QWidget::setTabOrder(txtParamResults, txtErr);
    QWidget::setTabOrder(txtErr, txtAccWhr);
    QWidget::setTabOrder(txtAccWhr, dblKWhrForward);
    QWidget::setTabOrder(dblKWhrForward, dblKWhrReverse);
    QWidget::setTabOrder(dblKWhrReverse, dblKW);
    QWidget::setTabOrder(dblKW, dblKVarHrForward);
    QWidget::setTabOrder(dblKVarHrForward, dblKVarHrReverse);
    QWidget::setTabOrder(dblKVarHrReverse, dblCKVar);
}

// Builds the top row with tag, iteration and test status. The bottom margin is 0 because the
// section bar follows directly, with only the outer layout's spacing between them.
void Ui_u_MeterTestResult::setupHeader()
{
    grpTParamHdr = FormParts::named<QGroupBox>(grpResults, QStringLiteral("grpTParamHdr"));
    auto* row = FormParts::layout<QHBoxLayout>(grpTParamHdr, 8, 4, 8, 0, 6);
    lblTag = caption(grpTParamHdr, "lblTag", QStringLiteral("TAG:"));
    // Narrow enough that the status line, wide enough for the slewing
    // text, ends inside an 800-pixel screen.
    txtTag = shown(grpTParamHdr, "txtTag", 110);
    lblIteration = caption(grpTParamHdr, "lblIteration", QStringLiteral("ITERATION:"));
    txtIter = shown(grpTParamHdr, "txtIter", 50);
    txtIter->setEnabled(false);
    lblTestStatus = caption(grpTParamHdr, "lblTestStatus", QStringLiteral("TEST STATUS:"));
    txtTestStatus = FormParts::named<QLineEdit>(grpTParamHdr, QStringLiteral("txtTestStatus"));
    // The status is for display only: it can be neither edited nor reached by a click or the tab
    // key.
    txtTestStatus->setReadOnly(true);
    txtTestStatus->setEnabled(false);
    txtTestStatus->setFocusPolicy(Qt::NoFocus);
    txtTestStatus->setAlignment(Qt::AlignCenter);
    txtTestStatus->setFixedHeight(30);
    txtTestStatus->setMinimumWidth(260);
    ThemeRole::setRole(txtTestStatus, QStringLiteral("testStatus"));
    // The tag and iteration fields have a fixed width, so extra width goes to the two gaps and the
    // status line, with stretches of 1, 1 and 6.
    row->addWidget(lblTag);
    row->addWidget(txtTag);
    row->addStretch(1);
    row->addWidget(lblIteration);
    row->addWidget(txtIter);
    row->addStretch(1);
    row->addWidget(lblTestStatus);
    // The status line takes most of a wider screen, where its slewing text
    // shows at the sheet's size.
    row->addWidget(txtTestStatus, 6);
}

// Builds the page for a running test: a row of headings above a row of fields. The stack is 60
// high and the fields take 30, so with no margins above or below and no spacing the headings have
// the other 30.
void Ui_u_MeterTestResult::setupActive()
{
    activeIndex = new QWidget();
    activeIndex->setObjectName(QStringLiteral("activeIndex"));
    auto* grid = new QGridLayout(activeIndex);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    lblParam = italic(activeIndex, "lblParam", QStringLiteral("PARAM:"));
    // This caption stands to the left of the fields and not above one, so the centring from
    // italic() is undone.
    lblParam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPreset = italic(activeIndex, "lblPreset", QStringLiteral("PRESET"));
    lblActual = italic(activeIndex, "lblActual", QStringLiteral("CURRENT"));
    lblRemain = italic(activeIndex, "lblRemain", QStringLiteral("REMAINING"));
    lblPulsesTrun = italic(activeIndex, "lblPulsesTrun", QStringLiteral("Pulses:"));
    lblWHrs = italic(activeIndex, "lblWHrs", QStringLiteral("WHrs:"));
    txtPreset = shown(activeIndex, "txtPreset");
    txtActual = shown(activeIndex, "txtActual");
    txtRemain = shown(activeIndex, "txtRemain");
    txtPulsesTrun = shown(activeIndex, "txtPulsesTrun");
    txtWHrs = shown(activeIndex, "txtWHrs", 130);
    grid->addWidget(lblPreset, 0, 1);
    grid->addWidget(lblActual, 0, 2);
    grid->addWidget(lblRemain, 0, 3);
    grid->addWidget(lblPulsesTrun, 0, 5);
    grid->addWidget(lblWHrs, 0, 6);
    grid->addWidget(lblParam, 1, 0);
    grid->addWidget(txtPreset, 1, 1);
    grid->addWidget(txtActual, 1, 2);
    grid->addWidget(txtRemain, 1, 3);
    grid->addWidget(txtPulsesTrun, 1, 5);
    grid->addWidget(txtWHrs, 1, 6);
    // Column 4 is empty and takes the spare width, which keeps preset, current and remaining on
    // the left and pulses and WHrs at the right edge.
    grid->setColumnStretch(4, 1);
    stackedWidget->addWidget(activeIndex);
}

void Ui_u_MeterTestResult::setupResults()
{
    resultsIndex = new QWidget();
    resultsIndex->setObjectName(QStringLiteral("resultsIndex"));
    // Two rows: "REGISTRATION:" and "ACCUMULATED:" with their values and
    // the badge do not fit one row of an 800-pixel screen.
    auto* grid = new QGridLayout(resultsIndex);
    grid->setContentsMargins(8, 1, 8, 1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    lblInterval = caption(resultsIndex, "lblInterval", QStringLiteral("PULSES:"));
    // Sized so that "REGISTRATION:" and "ACCUMULATED:" show whole beside
    // their values and the badge on an 800-pixel screen.
    txtParamResults = shown(resultsIndex, "txtParamResults", 110);
    lblErr = caption(resultsIndex, "lblErr", QStringLiteral("%ERR:"));
    txtErr = shown(resultsIndex, "txtErr", 110);
    lblAccWhr = caption(resultsIndex, "lblAccWhr", QStringLiteral("ACCUMULATED:"));
    txtAccWhr = shown(resultsIndex, "txtAccWhr", 150);
    // Two rows must fit the stack's height of 60: 27 + 2 + 27 for fields and spacing and 1 + 1 for
    // the margins make 58. At the usual 30 they would need 64.
    for (QLineEdit* field : {txtParamResults, txtErr, txtAccWhr})
        field->setFixedHeight(27);
    // The badge is 50 high, within the 56 that the two rows and their spacing give it, and wraps
    // its text so that a longer one than PASS can run over more lines.
    lblStat = caption(resultsIndex, "lblStat", QStringLiteral("PASS"), Qt::AlignCenter);
    lblStat->setMinimumWidth(130);
    lblStat->setFixedHeight(50);
    lblStat->setWordWrap(true);
    ThemeRole::setRole(lblStat, QStringLiteral("init"));
    grid->addWidget(lblInterval, 0, 0);
    grid->addWidget(txtParamResults, 0, 1);
    grid->addWidget(lblErr, 1, 0);
    grid->addWidget(txtErr, 1, 1);
    grid->addWidget(lblAccWhr, 0, 2);
    grid->addWidget(txtAccWhr, 0, 3);
    // Spans both rows in column 5. Column 4 is empty again and pushes the badge to the right edge.
    grid->addWidget(lblStat, 0, 5, 2, 1);
    grid->setColumnStretch(4, 1);
    stackedWidget->addWidget(resultsIndex);
}

// Builds the page where the readings of the meter's display are entered: a section bar and below
// it two columns of three boxes, each with a caption on its left.
void Ui_u_MeterTestResult::setupReadings()
{
    meterDisplayReadingsPage = new QWidget();
    meterDisplayReadingsPage->setObjectName(QStringLiteral("meterDisplayReadingsPage"));
    auto* column = new QVBoxLayout(meterDisplayReadingsPage);
    column->setContentsMargins(0, 0, 0, 6);
    lblDisplayReadings = new QLabel(QStringLiteral("METER DISPLAY READINGS"), meterDisplayReadingsPage);
    lblDisplayReadings->setObjectName(QStringLiteral("lblDisplayReadings"));
    lblDisplayReadings->setFixedHeight(24);
    ThemeRole::setRole(lblDisplayReadings, QStringLiteral("sectionBar"));
    column->addWidget(lblDisplayReadings);
    // Has no parent yet; addLayout() below makes it part of the page's column. The boxes and
    // captions get the page as their parent directly.
    auto* grid = new QGridLayout();
    grid->setContentsMargins(12, 6, 12, 0);
    grid->setHorizontalSpacing(10);
    // The boxes must be created before the table below, which copies their pointers as they are at
    // that moment.
    dblKWhrForward = reading(meterDisplayReadingsPage, "dblKWhrForward", 0, 1000000);
    dblKWhrReverse = reading(meterDisplayReadingsPage, "dblKWhrReverse", 0, 1000000);
    dblKW = reading(meterDisplayReadingsPage, "dblKW", 3, 10000000);
    dblKVarHrForward = reading(meterDisplayReadingsPage, "dblKVarHrForward", 0, 1000000);
    dblKVarHrReverse = reading(meterDisplayReadingsPage, "dblKVarHrReverse", 0, 1000000);
    dblCKVar = reading(meterDisplayReadingsPage, "dblCKVar", 3, 10000000);
    // Each entry gives the caption's place in the grid, and its box goes one column further right.
    // The captions are therefore in columns 0 and 2 and the boxes in 1 and 3; dblKW, entered as
    // row 2 and column 0, lands in row 2, column 1.
    const struct {
        const char* name;
        const char* text;
        QDoubleSpinBox* box;
        int row;
        int column;
    } fields[] = {
        {"lblKWhrForward", "kWhr FORWARD:", dblKWhrForward, 0, 0},
        {"lblKWhrReverse", "kWhr REVERSE:", dblKWhrReverse, 1, 0},
        {"lblKW", "kW:", dblKW, 2, 0},
        {"lblKVarHrForward", "kVARhr FORWARD:", dblKVarHrForward, 0, 2},
        {"lblKVarHrReverse", "kVARhr REVERSE:", dblKVarHrReverse, 1, 2},
        {"lblCKVar", "CkVAR:", dblCKVar, 2, 2},
    };
    for (const auto& field : fields) {
        grid->addWidget(caption(meterDisplayReadingsPage, field.name, QLatin1String(field.text)), field.row,
                        field.column);
        grid->addWidget(field.box, field.row, field.column + 1);
    }
    column->addLayout(grid);
    // Takes up the height left below the grid, so that the rows stay together at the top.
    column->addStretch(1);
    bottomWidgets->addWidget(meterDisplayReadingsPage);
}
