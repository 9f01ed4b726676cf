#include "Ui_u_ChargerDb.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QString redKey(const QString& key)
{
    return DromilTheme::styledText(key, QStringLiteral("instructionKey"));
}
}

void Ui_u_ChargerDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ChargerDb"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("placeholder"));

    grpTop = FormParts::named<QGroupBox>(page, QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblSearchCharger = new QLabel(QStringLiteral("SEARCH CHARGER:"), grpTop);
    lblSearchCharger->setObjectName(QStringLiteral("lblSearchCharger"));
    lblSearchCharger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchCharger->setGeometry(0, 6, 220, 40);
    txtSearch = FormParts::named<QLineEdit>(grpTop, QStringLiteral("txtSearch"));
    txtSearch->setGeometry(230, 6, 740, 40);

    Places places = widePage(QRect(10, 70, 980, 331));
    // Tall enough for the descenders of the entries line's font.
    places.entries = QRect(12, 401, 600, 23);
    setupList(page, "tableWidget", places,
              keySteps({QStringLiteral("USE [TAB] TO SWITCH BETWEEN SEARCH BOX AND THE TABLE"),
                        QStringLiteral("USE [UP] OR [DOWN] ARROW TO SELECT A CHARGER"),
                        QStringLiteral("USE [ENTER] TO EDIT THE SELECTED CHARGER")},
                       redKey));
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("instruction"));
}
