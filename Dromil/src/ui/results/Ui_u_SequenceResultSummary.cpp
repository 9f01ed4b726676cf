#include "Ui_u_SequenceResultSummary.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

void Ui_u_SequenceResultSummary::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceResultSummary"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setMaximumHeight(3000);
    DromilTheme::applyPageLook(page, QStringLiteral("results"));

    gbxTestResults = FormParts::named<QGroupBox>(page, QStringLiteral("gbxTestResults"));
    DromilTheme::applyWidgetLook(gbxTestResults, QStringLiteral("resultsGroup"));
    gbxTestResults->setGeometry(10, 8, 980, 484);
    lblTestResults = new QLabel(QStringLiteral("TEST RESULTS"), gbxTestResults);
    lblTestResults->setObjectName(QStringLiteral("lblTestResults"));
    lblTestResults->setTextFormat(Qt::PlainText);
    lblTestResults->setIndent(10);
    lblTestResults->setGeometry(0, 0, 980, 36);
    ThemeRole::setRole(lblTestResults, QStringLiteral("banner"));
    tblResults = FormParts::named<QWidget>(gbxTestResults, QStringLiteral("tblResults"));
    tblResults->setGeometry(6, 42, 968, 436);
}
