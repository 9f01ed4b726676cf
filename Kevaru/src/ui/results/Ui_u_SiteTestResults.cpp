/*
 * Lays out a group box with the station name and the date filter, and below it the list of
 * results. Two local helpers give the labels and date fields their common alignment and format,
 * while setupUi passes in names, texts and positions. The list and its key hints come from
 * setupList, inherited from ListPageForm, which is called once the filter is in place.
 */
#include "Ui_u_SiteTestResults.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return FormParts::label(parent, QLatin1String(name), text, Qt::AlignRight | Qt::AlignVCenter, geometry);
}

QDateEdit* dateEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = FormParts::named<QDateEdit>(parent, QLatin1String(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No leading zeros in month and day, and a four-digit year.
    edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    edit->setGeometry(geometry);
    return edit;
}
}

void Ui_u_SiteTestResults::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SiteTestResults"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("siteTestResults"));

    groupBox_4 = FormParts::named<QGroupBox>(page, QStringLiteral("groupBox_4"));
    groupBox_4->setGeometry(10, 6, 980, 108);
    // The :: is needed: inside setupUi the plain name label means the QLabel member, which hides
    // the helper.
    label_3 = ::label(groupBox_4, "label_3", QStringLiteral("TEST RESULTS FOR:"), QRect(0, 4, 230, 44));
    txtSelectedStationName = FormParts::named<QLineEdit>(groupBox_4, QStringLiteral("txtSelectedStationName"));
    // A disabled field takes no focus, so the tab key passes over it while it stays disabled.
    txtSelectedStationName->setEnabled(false);
    txtSelectedStationName->setFocusPolicy(Qt::TabFocus);
    txtSelectedStationName->setGeometry(240, 6, 735, 40);
    label = ::label(groupBox_4, "label", QStringLiteral("FILTER BY DATE:"), QRect(0, 56, 230, 44));
    btnPerformedToday = new QPushButton(QStringLiteral("PERFORMED TODAY"), groupBox_4);
    btnPerformedToday->setObjectName(QStringLiteral("btnPerformedToday"));
    btnPerformedToday->setFocusPolicy(Qt::StrongFocus);
    btnPerformedToday->setGeometry(240, 58, 240, 42);
    label_4 = ::label(groupBox_4, "label_4", QStringLiteral("FROM:"), QRect(485, 56, 80, 44));
    dateFrom = dateEdit(groupBox_4, "dateFrom", QRect(570, 58, 160, 40));
    label_2 = ::label(groupBox_4, "label_2", QStringLiteral("TO:"), QRect(735, 56, 60, 44));
    dateTo = dateEdit(groupBox_4, "dateTo", QRect(800, 58, 160, 40));
    // Each call places its second widget right after its first, so the pairs have to follow the
    // chain from the station name to dateTo.
    QWidget::setTabOrder(txtSelectedStationName, btnPerformedToday);
    QWidget::setTabOrder(btnPerformedToday, dateFrom);
    QWidget::setTabOrder(dateFrom, dateTo);

    setupList(page, "tblTestResults", widePage(QRect(12, 120, 971, 280)),
              keySteps({QStringLiteral("USE [TAB] TO SWITCH BETWEEN SEARCH BOX AND THE TABLE"),
                        QStringLiteral("USE [UP] OR [DOWN] ARROW TO SELECT A TEST RESULT")},
                       KevaruTheme::inAccent));
}
