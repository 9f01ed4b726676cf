/*
 * Lays out the page in fixed pixels: a box covers 1000 x 500, a title strip takes its top 30
 * pixels and the table's place the remaining 470. The three member pointers are set in setupUi(),
 * so it must run before any of them is used.
 */
#include "Ui_u_SequenceSummary.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

void Ui_u_SequenceSummary::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceSummary"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setMaximumSize(16777215, 3000);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("sequenceSummary"));

    gbxTestResults = FormParts::named<QGroupBox>(page, QStringLiteral("gbxTestResults"));
    gbxTestResults->setGeometry(0, 0, 1000, 500);
    gbxTestResults->setTitle(QString());
    lblTestResults = new QLabel(QStringLiteral("TEST RESULTS"), gbxTestResults);
    lblTestResults->setObjectName(QStringLiteral("lblTestResults"));
    lblTestResults->setGeometry(0, 0, 1000, 30);
    tblResults = FormParts::named<QWidget>(gbxTestResults, QStringLiteral("tblResults"));
    tblResults->setGeometry(0, 30, 1000, 470);
}
