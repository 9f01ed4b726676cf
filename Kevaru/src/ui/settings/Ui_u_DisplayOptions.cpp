/*
 * Builds the display options page as three tabs with one shared pattern. For each tab setupUi
 * makes a page widget, gives it a grid, creates captions and fields as children of the page, lets
 * displayOptionsRows place them in pairs, and then hands the page to the tab widget. The helpers
 * in the unnamed namespace keep sizes, margins and spacing alike across the tabs. The combo boxes
 * get no items and the line edits no text here. The keyboard order is linked last, when all the
 * fields exist.
 */
#include "Ui_u_DisplayOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/TabChain.h"
#include "ui/KevaruFormParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVector>

namespace {
QComboBox* displayOptionsCombo(QWidget* parent, const char* name)
{
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(260, 38));
}

QLineEdit* word(QWidget* parent, const char* name)
{
    return FormParts::sized<QLineEdit>(parent, QLatin1String(name), QSize(320, 36));
}

// The page is created without a parent, so nothing owns it until addTab makes it a child of the
// tab widget. Each page made here therefore has to be added to the tabs.
QWidget* displayOptionsTabPage(const char* name)
{
    auto* page = new QWidget();
    page->setObjectName(QLatin1String(name));
    page->setAutoFillBackground(true);
    return page;
}

// Passing the tab to the constructor installs the grid as its layout. The side margins stay at 40;
// just the vertical measures vary, so that a tab with more rows can be packed tighter.
QGridLayout* displayOptionsGrid(QWidget* tab, int verticalMargin, int spacing)
{
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(40, verticalMargin, 40, verticalMargin);
    grid->setVerticalSpacing(spacing);
    return grid;
}

// Each caption beside its field, one row each from row first on, the rows
// and columns after them taking the room left.
void displayOptionsRows(QGridLayout* grid, int first, const QVector<QLabel*>& captions, const QVector<QWidget*>& fields)
{
    // Captions and fields are paired by index and the loop counts the captions, so fields needs at
    // least as many entries; surplus fields would not be placed.
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(captions[i], first + i, 0);
        grid->addWidget(fields[i], first + i, 1);
    }
    grid->setColumnStretch(2, 1);
    // This is the first row after the fields: with first = 1 and three captions the fields take
    // rows 1 to 3 and row 4 gets the spare height.
    grid->setRowStretch(first + captions.size(), 1);
}
}

void Ui_u_DisplayOptions::setupUi(QWidget* page)
{
    tabWidget = KevaruFormParts::tabbedPage(page, QStringLiteral("u_DisplayOptions"));
    using P = KevaruFormParts;

    QWidget* colours = displayOptionsTabPage("tabColors");
    QGridLayout* colourGrid = displayOptionsGrid(colours, 20, 18);
    lblPhaseSignalColors = P::caption(colours, "lblPhaseSignalColors", QStringLiteral("PHASE SIGNAL COLORS:"),
                                      Qt::AlignLeft | Qt::AlignVCenter);
    colourGrid->addWidget(lblPhaseSignalColors, 0, 0, 1, 2);
    lblColorPhaseA = P::caption(colours, "lblColorPhaseA", QStringLiteral("PHASE A"));
    lblColorPhaseB = P::caption(colours, "lblColorPhaseB", QStringLiteral("PHASE B"));
    lblColorPhaseC = P::caption(colours, "lblColorPhaseC", QStringLiteral("PHASE C"));
    cmbColorPhaseA = displayOptionsCombo(colours, "cmbColorPhaseA");
    cmbColorPhaseB = displayOptionsCombo(colours, "cmbColorPhaseB");
    cmbColorPhaseC = displayOptionsCombo(colours, "cmbColorPhaseC");
    // Starts at row 1 because the heading occupies row 0.
    displayOptionsRows(colourGrid, 1, {lblColorPhaseA, lblColorPhaseB, lblColorPhaseC},
                  {cmbColorPhaseA, cmbColorPhaseB, cmbColorPhaseC});
    tabWidget->addTab(colours, QStringLiteral("COLORS"));

    QWidget* filters = displayOptionsTabPage("tabFilters");
    QGridLayout* filterGrid = displayOptionsGrid(filters, 20, 18);
    lblPreviewText = P::caption(filters, "lblPreviewText", QStringLiteral("Format:"));
    lblFormat = new QLabel(QStringLiteral("--"), filters);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    // Makes the label render markup in whatever text it is given later instead of leaving Qt to
    // guess the format; "--" stands there until then.
    lblFormat->setTextFormat(Qt::RichText);
    lblFormat->setMinimumHeight(40);
    filterGrid->addWidget(lblPreviewText, 0, 0);
    // Spans columns 1 and 2, so the preview can also use the spare width that displayOptionsRows
    // gives to column 2.
    filterGrid->addWidget(lblFormat, 0, 1, 1, 2);
    lblFilter1 = P::caption(filters, "lblFilter1", QStringLiteral("PRIMARY"));
    lblFilter2 = P::caption(filters, "lblFilter2", QStringLiteral("SECOND"));
    lblFilter3 = P::caption(filters, "lblFilter3", QStringLiteral("THIRD"));
    cmbSFilter1 = displayOptionsCombo(filters, "cmbSFilter1");
    cmbSFilter2 = displayOptionsCombo(filters, "cmbSFilter2");
    cmbSFilter3 = displayOptionsCombo(filters, "cmbSFilter3");
    displayOptionsRows(filterGrid, 1, {lblFilter1, lblFilter2, lblFilter3}, {cmbSFilter1, cmbSFilter2, cmbSFilter3});
    tabWidget->addTab(filters, QStringLiteral("STATION FILTERS"));

    QWidget* words = displayOptionsTabPage("tabNomenclature");
    // Six rows need the smaller measures: at 36 a field they take 6 x 36 + 5 x 8 + 2 x 12 = 280 in
    // height, against 346 with the 20 and 18 of the other tabs.
    QGridLayout* wordGrid = displayOptionsGrid(words, 12, 8);
    lblStationId = P::caption(words, "lblStationId", QStringLiteral("STATION ID:"));
    lblSiteName = P::caption(words, "lblSiteName", QStringLiteral("SITE NAME:"));
    lblLocationCode = P::caption(words, "lblLocationCode", QStringLiteral("LOCATION CODE:"));
    lblMeterSerial = P::caption(words, "lblMeterSerial", QStringLiteral("METER SERIAL:"));
    lblUtilitySerial = P::caption(words, "lblUtilitySerial", QStringLiteral("UTILITY SERIAL:"));
    lblCommSerial = P::caption(words, "lblCommSerial", QStringLiteral("COMM. SERIAL:"));
    txtStationID = word(words, "txtStationID");
    txtSiteName = word(words, "txtSiteName");
    txtLocationCode = word(words, "txtLocationCode");
    txtMeterSerial = word(words, "txtMeterSerial");
    txtUtilitySerial = word(words, "txtUtilitySerial");
    txtCommSerial = word(words, "txtCommSerial");
    displayOptionsRows(wordGrid, 0, {lblStationId, lblSiteName, lblLocationCode, lblMeterSerial, lblUtilitySerial, lblCommSerial},
                  {txtStationID, txtSiteName, txtLocationCode, txtMeterSerial, txtUtilitySerial, txtCommSerial});
    tabWidget->addTab(words, QStringLiteral("NOMENCLATURE"));
    tabWidget->setCurrentIndex(0);

    // Follows the tabs from left to right and each tab from top to bottom, ending at the tab
    // widget itself. It comes after the addTab calls because Qt orders focus only among widgets of
    // one window, and a page without a parent counts as a window of its own. A new field has to be
    // entered here by hand.
    TabChain::link({cmbColorPhaseA, cmbColorPhaseB, cmbColorPhaseC, cmbSFilter1, cmbSFilter2, cmbSFilter3, txtStationID,
                    txtSiteName, txtLocationCode, txtMeterSerial, txtUtilitySerial, txtCommSerial, tabWidget});
}
