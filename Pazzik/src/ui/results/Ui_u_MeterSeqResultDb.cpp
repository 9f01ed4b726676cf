/*
 * Lays out the results browser as one column: the list, the line with the number of entries and a
 * box with the key hints. The shared list form sets up the widgets, and this code then limits
 * their heights and stacks them.
 */
#include "Ui_u_MeterSeqResultDb.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_MeterSeqResultDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterSeqResultDb"));
    page->resize(800, 385);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("results"));
    verticalLayout = FormParts::named<QVBoxLayout>(page, QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    verticalLayout->setSpacing(2);

    // The layout places the entries line and the note box.
    setupList(page, "tblTestResults", {QRect(6, 4, 788, 290), QRect(), QRect(), QRect(0, 6, 80, 40), QRect(90, 2, 700, 48)},
              QStringLiteral("<p>")
                  + keySteps({QStringLiteral("USE [TAB] TO SWITCH BETWEEN SEARCH BOX AND THE TABLE"),
                              QStringLiteral("USE [UP] OR [DOWN] ARROW TO SELECT A TEST RESULT")},
                             [](const QString& key) { return PazzikTheme::styledText(key, QStringLiteral("key")); },
                             QStringLiteral("<br/>"))
                  + QStringLiteral("</p>"));
    // These limits and the layout calls below use widgets that setupList() provides, so they must
    // come after it. With the entries line held to 18 pixels and the box to 60, extra page height
    // goes to the table.
    lblEntries->setMaximumHeight(18);
    grpBottom->setMaximumHeight(60);
    grpBottom->setMinimumHeight(50);
    verticalLayout->addWidget(tableWidget);
    verticalLayout->addWidget(lblEntries);
    verticalLayout->addWidget(grpBottom);
}
