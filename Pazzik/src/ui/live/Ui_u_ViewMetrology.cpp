/*
 * Builds the page as one column, a title line over an empty plotterWidget that other code can fill
 * with the display.
 */
#include "Ui_u_ViewMetrology.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_ViewMetrology::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("u_ViewMetrology"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    lblWfgTitle = new QLabel(QStringLiteral("WAVEFORM: CHANNEL 0"), page);
    lblWfgTitle->setObjectName(QStringLiteral("lblWfgTitle"));
    lblWfgTitle->setFixedHeight(20);
    lblWfgTitle->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(lblWfgTitle);
    plotterWidget = FormParts::named<QWidget>(page, QStringLiteral("plotterWidget"));
    // The title stays 20 pixels high and the plot has the only stretch, so height gained between
    // 385 and 500 goes to the plot.
    verticalLayout->addWidget(plotterWidget, 1);
}
