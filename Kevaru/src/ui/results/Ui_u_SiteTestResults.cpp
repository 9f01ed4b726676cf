#include "Ui_u_SiteTestResults.h"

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
    auto* lbl = new QLabel(text, parent);
    lbl->setObjectName(QLatin1String(name));
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl->setGeometry(geometry);
    return lbl;
}

QDateEdit* dateEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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

    groupBox_4 = new QGroupBox(page);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    groupBox_4->setGeometry(10, 6, 980, 108);
    label_3 = ::label(groupBox_4, "label_3", QStringLiteral("TEST RESULTS FOR:"), QRect(0, 4, 230, 44));
    txtSelectedStationName = new QLineEdit(groupBox_4);
    txtSelectedStationName->setObjectName(QStringLiteral("txtSelectedStationName"));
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
    QWidget::setTabOrder(txtSelectedStationName, btnPerformedToday);
    QWidget::setTabOrder(btnPerformedToday, dateFrom);
    QWidget::setTabOrder(dateFrom, dateTo);

    tblTestResults = new QWidget(page);
    tblTestResults->setObjectName(QStringLiteral("tblTestResults"));
    tblTestResults->setGeometry(12, 120, 971, 280);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(12, 403, 600, 18);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setGeometry(10, 424, 980, 72);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setGeometry(0, 4, 80, 64);
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setGeometry(90, 0, 890, 72);
    const auto key = [](const char* name) { return KevaruTheme::inAccent(QLatin1String(name)); };
    lblInstruction->setText(QStringLiteral("1. USE ") + key("[TAB]")
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ") + key("[UP]")
                            + QStringLiteral(" OR ") + key("[DOWN]") + QStringLiteral(" ARROW TO SELECT A TEST RESULT"));
}
