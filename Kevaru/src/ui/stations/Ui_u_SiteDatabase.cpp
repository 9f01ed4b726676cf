/*
 * Lays out the station list page at fixed positions: a search row on top and, below it, the list
 * with its key hints, which the inherited setupList builds. The search row is made first and ends
 * at y 60, clear of the list rectangle that starts at 70.
 */
#include "Ui_u_SiteDatabase.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

void Ui_u_SiteDatabase::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SiteDatabase"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setMaximumHeight(500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("siteDatabase"));

    grpTop = FormParts::named<QGroupBox>(page, QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblSearchStation = new QLabel(QStringLiteral("SEARCH STATION:"), grpTop);
    lblSearchStation->setObjectName(QStringLiteral("lblSearchStation"));
    lblSearchStation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchStation->setGeometry(0, 6, 220, 40);
    txtSearch = FormParts::named<QLineEdit>(grpTop, QStringLiteral("txtSearch"));
    // Tab focus alone means that a click does not move the focus into the search box, while the
    // import button beside it takes both.
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setGeometry(230, 6, 530, 40);
    btnImportFromUsb = new QPushButton(QStringLiteral("IMPORT FROM USB"), grpTop);
    btnImportFromUsb->setObjectName(QStringLiteral("btnImportFromUsb"));
    btnImportFromUsb->setFocusPolicy(Qt::StrongFocus);
    btnImportFromUsb->setGeometry(775, 6, 200, 40);

    // The three hints are passed in the order in which they are to be read.
    setupList(page, "tableWidget", widePage(QRect(10, 70, 971, 331)),
              keySteps({QStringLiteral("USE [TAB] TO SWITCH BETWEEN SEARCH BOX AND THE TABLE"),
                        QStringLiteral("USE [.] TO SET THE SELECTED METER STATION AS THE ACTIVE METER STATION"),
                        QStringLiteral("USE [ENTER] TO EDIT THE SELECTED METER STATION")},
                       KevaruTheme::inAccent));
}
