#include "Ui_u_DisplayOptions.h"

#include "ui/KevaruTheme.h"
#include "ui/KevaruFormParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QComboBox* displayOptionsCombo(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(260, 38);
    return box;
}

QLineEdit* word(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumSize(320, 36);
    return field;
}

QWidget* displayOptionsTabPage(const char* name)
{
    auto* page = new QWidget();
    page->setObjectName(QLatin1String(name));
    page->setAutoFillBackground(true);
    return page;
}
}

void Ui_u_DisplayOptions::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(page, QStringLiteral("u_DisplayOptions"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    tabWidget = KevaruFormParts::tabs(page, "tabWidget");
    column->addWidget(tabWidget);

    QWidget* colours = displayOptionsTabPage("tabColors");
    auto* colourGrid = new QGridLayout(colours);
    colourGrid->setContentsMargins(40, 20, 40, 20);
    colourGrid->setVerticalSpacing(18);
    lblPhaseSignalColors = KevaruFormParts::caption(colours, "lblPhaseSignalColors", QStringLiteral("PHASE SIGNAL COLORS:"),
                                                    Qt::AlignLeft | Qt::AlignVCenter);
    colourGrid->addWidget(lblPhaseSignalColors, 0, 0, 1, 2);
    lblColorPhaseA = KevaruFormParts::caption(colours, "lblColorPhaseA", QStringLiteral("PHASE A"));
    lblColorPhaseB = KevaruFormParts::caption(colours, "lblColorPhaseB", QStringLiteral("PHASE B"));
    lblColorPhaseC = KevaruFormParts::caption(colours, "lblColorPhaseC", QStringLiteral("PHASE C"));
    cmbColorPhaseA = displayOptionsCombo(colours, "cmbColorPhaseA");
    cmbColorPhaseB = displayOptionsCombo(colours, "cmbColorPhaseB");
    cmbColorPhaseC = displayOptionsCombo(colours, "cmbColorPhaseC");
    QLabel* const colourLabels[] = {lblColorPhaseA, lblColorPhaseB, lblColorPhaseC};
    QComboBox* const colourBoxes[] = {cmbColorPhaseA, cmbColorPhaseB, cmbColorPhaseC};
    for (int phase = 0; phase < 3; ++phase) {
        colourGrid->addWidget(colourLabels[phase], phase + 1, 0);
        colourGrid->addWidget(colourBoxes[phase], phase + 1, 1);
    }
    colourGrid->setColumnStretch(2, 1);
    colourGrid->setRowStretch(4, 1);
    tabWidget->addTab(colours, QStringLiteral("COLORS"));

    QWidget* filters = displayOptionsTabPage("tabFilters");
    auto* filterGrid = new QGridLayout(filters);
    filterGrid->setContentsMargins(40, 20, 40, 20);
    filterGrid->setVerticalSpacing(18);
    lblPreviewText = KevaruFormParts::caption(filters, "lblPreviewText", QStringLiteral("Format:"));
    lblFormat = new QLabel(QStringLiteral("--"), filters);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    lblFormat->setTextFormat(Qt::RichText);
    lblFormat->setMinimumHeight(40);
    filterGrid->addWidget(lblPreviewText, 0, 0);
    filterGrid->addWidget(lblFormat, 0, 1, 1, 2);
    lblFilter1 = KevaruFormParts::caption(filters, "lblFilter1", QStringLiteral("PRIMARY"));
    lblFilter2 = KevaruFormParts::caption(filters, "lblFilter2", QStringLiteral("SECOND"));
    lblFilter3 = KevaruFormParts::caption(filters, "lblFilter3", QStringLiteral("THIRD"));
    cmbSFilter1 = displayOptionsCombo(filters, "cmbSFilter1");
    cmbSFilter2 = displayOptionsCombo(filters, "cmbSFilter2");
    cmbSFilter3 = displayOptionsCombo(filters, "cmbSFilter3");
    QLabel* const filterLabels[] = {lblFilter1, lblFilter2, lblFilter3};
    QComboBox* const filterBoxes[] = {cmbSFilter1, cmbSFilter2, cmbSFilter3};
    for (int i = 0; i < 3; ++i) {
        filterGrid->addWidget(filterLabels[i], i + 1, 0);
        filterGrid->addWidget(filterBoxes[i], i + 1, 1);
    }
    filterGrid->setColumnStretch(2, 1);
    filterGrid->setRowStretch(4, 1);
    tabWidget->addTab(filters, QStringLiteral("STATION FILTERS"));

    QWidget* words = displayOptionsTabPage("tabNomenclature");
    auto* wordGrid = new QGridLayout(words);
    wordGrid->setContentsMargins(40, 12, 40, 12);
    wordGrid->setVerticalSpacing(8);
    lblStationId = KevaruFormParts::caption(words, "lblStationId", QStringLiteral("STATION ID:"));
    lblSiteName = KevaruFormParts::caption(words, "lblSiteName", QStringLiteral("SITE NAME:"));
    lblLocationCode = KevaruFormParts::caption(words, "lblLocationCode", QStringLiteral("LOCATION CODE:"));
    lblMeterSerial = KevaruFormParts::caption(words, "lblMeterSerial", QStringLiteral("METER SERIAL:"));
    lblUtilitySerial = KevaruFormParts::caption(words, "lblUtilitySerial", QStringLiteral("UTILITY SERIAL:"));
    lblCommSerial = KevaruFormParts::caption(words, "lblCommSerial", QStringLiteral("COMM. SERIAL:"));
    txtStationID = word(words, "txtStationID");
    txtSiteName = word(words, "txtSiteName");
    txtLocationCode = word(words, "txtLocationCode");
    txtMeterSerial = word(words, "txtMeterSerial");
    txtUtilitySerial = word(words, "txtUtilitySerial");
    txtCommSerial = word(words, "txtCommSerial");
    QLabel* const wordLabels[] = {lblStationId, lblSiteName, lblLocationCode, lblMeterSerial, lblUtilitySerial, lblCommSerial};
    QLineEdit* const wordFields[] = {txtStationID, txtSiteName, txtLocationCode, txtMeterSerial, txtUtilitySerial, txtCommSerial};
    for (int i = 0; i < 6; ++i) {
        wordGrid->addWidget(wordLabels[i], i, 0);
        wordGrid->addWidget(wordFields[i], i, 1);
    }
    wordGrid->setColumnStretch(2, 1);
    wordGrid->setRowStretch(6, 1);
    tabWidget->addTab(words, QStringLiteral("NOMENCLATURE"));
    tabWidget->setCurrentIndex(0);

    QWidget* const order[] = {cmbColorPhaseA, cmbColorPhaseB, cmbColorPhaseC, cmbSFilter1, cmbSFilter2,
                              cmbSFilter3,    txtStationID,   txtSiteName,    txtLocationCode, txtMeterSerial,
                              txtUtilitySerial, txtCommSerial, tabWidget};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
