#include "Ui_u_SequenceStatus.h"

#include "Linux/ui/kit/FormParts.h"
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

    verticalLayout_2 = FormParts::named<QVBoxLayout>(page, QStringLiteral("verticalLayout_2"));
    lblTestResults = new QLabel(QStringLiteral("TEST RESULTS"), page);
    lblTestResults->setObjectName(QStringLiteral("lblTestResults"));
    lblTestResults->setFixedHeight(30);
    ThemeRole::setRole(lblTestResults, QStringLiteral("headerBar"));
    verticalLayout_2->addWidget(lblTestResults);

    grpTblResults = FormParts::named<QGroupBox>(page, QStringLiteral("grpTblResults"));
    gridLayout = FormParts::named<QGridLayout>(grpTblResults, QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    tblResults = FormParts::named<QWidget>(grpTblResults, QStringLiteral("tblResults"));
    gridLayout->addWidget(tblResults, 0, 0);
    verticalLayout_2->addWidget(grpTblResults);
}
