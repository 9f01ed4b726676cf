#include "Ui_u_SequenceSummary.h"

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

    gbxTestResults = new QGroupBox(page);
    gbxTestResults->setObjectName(QStringLiteral("gbxTestResults"));
    gbxTestResults->setGeometry(0, 0, 1000, 500);
    gbxTestResults->setTitle(QString());
    lblTestResults = new QLabel(QStringLiteral("TEST RESULTS"), gbxTestResults);
    lblTestResults->setObjectName(QStringLiteral("lblTestResults"));
    lblTestResults->setGeometry(0, 0, 1000, 30);
    tblResults = new QWidget(gbxTestResults);
    tblResults->setObjectName(QStringLiteral("tblResults"));
    tblResults->setGeometry(0, 30, 1000, 470);
}
