#include "Ui_u_SequenceStatus.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_SequenceStatus::setupUi(QWidget* page, const char* pageName)
{
    page->setObjectName(QLatin1String(pageName));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    PazzikTheme::applyPageLook(page, QStringLiteral("results"));

    verticalLayout_2 = new QVBoxLayout(page);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    lblTestResults = new QLabel(QStringLiteral("TEST RESULTS"), page);
    lblTestResults->setObjectName(QStringLiteral("lblTestResults"));
    lblTestResults->setFixedHeight(30);
    ThemeRole::setRole(lblTestResults, QStringLiteral("headerBar"));
    verticalLayout_2->addWidget(lblTestResults);

    grpTblResults = new QGroupBox(page);
    grpTblResults->setObjectName(QStringLiteral("grpTblResults"));
    gridLayout = new QGridLayout(grpTblResults);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    tblResults = new QWidget(grpTblResults);
    tblResults->setObjectName(QStringLiteral("tblResults"));
    gridLayout->addWidget(tblResults, 0, 0);
    verticalLayout_2->addWidget(grpTblResults);
}
