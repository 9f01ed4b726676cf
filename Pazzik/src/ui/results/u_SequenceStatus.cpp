#include "u_SequenceStatus.h"

#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceStatus.h"
#include "ResultCells.h"
#include "SequenceStatusRows.h"

#include <QGridLayout>
#include <QLabel>

u_SequenceStatus::u_SequenceStatus(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this, "u_SequenceStatus");
    pageState.pageTitle = tr("SEQUENCE STATUS");
    resultsTable = u_CustomTableWidget::inPlaceOf(ui->tblResults, QStringLiteral("resultsTable"));
    resultsTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resultsTable->setAutoScrollingEnabled(true);
    ui->gridLayout->addWidget(resultsTable, 0, 0);
    installKeypadFilter();
}

void u_SequenceStatus::retranslateUI()
{
    setPageTitle(tr("SEQUENCE STATUS"));
    ui->lblTestResults->setText(tr("TEST RESULTS"));
}

void u_SequenceStatus::processShowEvent()
{
    resultsTable->setFocus();
    numOfResults = -1;
}

void u_SequenceStatus::systemStatusUpdated(const PazzikStatus& status)
{
    // Before the core has sized the results there is nothing to show.
    const int n = status.meterSequenceResults.isEmpty() ? 0 : status.meterSequenceResults.first().results.size();
    if (n == numOfResults)
        return;
    redrawUI(status);
    numOfResults = n;
}

void u_SequenceStatus::redrawUI(const PazzikStatus& status)
{
    const bool registration = getPrevUserPrefs().useRegistration;
    const QStringList headers = SequenceStatusRows::headers(registration);
    resultsTable->clearRows();
    resultsTable->setHeader(headers);
    const int width = (resultsTable->width() - 8) / headers.size();
    for (int c = 0; c < headers.size(); ++c)
        resultsTable->setColumnWidth(c, width);
    const QVector<MeterTestResult> results = status.meterSequenceResults.isEmpty()
                                                 ? QVector<MeterTestResult>()
                                                 : status.meterSequenceResults.first().results;
    for (const QStringList& row : SequenceStatusRows::rows(status.sequence, results, registration))
        resultsTable->appendRow(row);
    ResultCells::colourVerdicts(resultsTable, 2);
}
