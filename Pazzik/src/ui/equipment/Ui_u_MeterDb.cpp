#include "Ui_u_MeterDb.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
QString redKey(const QString& key)
{
    return PazzikTheme::styledText(key, QStringLiteral("key"));
}
}

void Ui_u_MeterDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterDb"));
    page->setMinimumSize(800, 385);
    page->setMaximumHeight(500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_MeterDb"));

    grpTop = FormParts::named<QGroupBox>(page, QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 2, 780, 50);
    lblSearchStation = new QLabel(QCoreApplication::translate("u_MeterDb", "SEARCH METER:"), grpTop);
    lblSearchStation->setObjectName(QStringLiteral("lblSearchStation"));
    lblSearchStation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchStation->setGeometry(0, 5, 200, 40);
    txtSearch = FormParts::named<QLineEdit>(grpTop, QStringLiteral("txtSearch"));
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setGeometry(210, 5, 565, 40);

    // The entries line tall enough for the descenders of its 8 pt text.
    setupList(page, "tableWidget",
              {QRect(10, 54, 780, 244), QRect(12, 299, 600, 16), QRect(10, 315, 780, 70), QRect(0, 3, 90, 64),
               QRect(98, 0, 682, 70)},
              QStringLiteral("<p>")
                  + keySteps({QStringLiteral("USE [TAB] TO SWITCH BETWEEN SEARCH BOX AND THE TABLE"),
                              QStringLiteral("USE [UP] OR [DOWN] ARROW TO SELECT A METER"),
                              QStringLiteral("USE [ENTER] TO EDIT THE SELECTED METER")},
                             redKey, QStringLiteral("<br/>"))
                  + QStringLiteral("</p>"));
}
