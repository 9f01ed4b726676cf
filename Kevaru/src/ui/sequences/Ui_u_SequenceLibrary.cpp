#include "Ui_u_SequenceLibrary.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

void Ui_u_SequenceLibrary::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceLibrary"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_SequenceLibrary"));

    tblLibrary = FormParts::named<QWidget>(page, QStringLiteral("tblLibrary"));
    tblLibrary->setGeometry(12, 80, 971, 320);

    grpFilter = FormParts::named<QGroupBox>(page, QStringLiteral("grpFilter"));
    grpFilter->setGeometry(12, 8, 971, 61);
    txtSearch = FormParts::named<QLineEdit>(grpFilter, QStringLiteral("txtSearch"));
    txtSearch->setGeometry(10, 10, 951, 38);
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setPlaceholderText(QStringLiteral("SEARCH TEXT"));

    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(15, 403, 251, 18);

    grpBottom = FormParts::named<QGroupBox>(page, QStringLiteral("grpBottom"));
    grpBottom->setGeometry(74, 425, 851, 71);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(0, 0, 131, 68);
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ThemeRole::setRole(lblNote, QStringLiteral("noteTag"));
    lblInstruction = FormParts::named<QLabel>(grpBottom, QStringLiteral("lblInstruction"));
    lblInstruction->setGeometry(155, 6, 671, 61);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setRole(lblInstruction, QStringLiteral("noteText"));
    lblInstruction->setTextFormat(Qt::RichText);
    const auto red = [](const QString& key) { return KevaruTheme::richText(key, QStringLiteral("accent")); };
    lblInstruction->setText(QStringLiteral("1. USE ") + red(QStringLiteral("[TAB]"))
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ")
                            + red(QStringLiteral("[UP]")) + QStringLiteral(" OR ")
                            + red(QStringLiteral("[DOWN]")) + QStringLiteral(" ARROW TO SELECT A SEQUENCE<br>3. USE ")
                            + red(QStringLiteral("[ENTER]")) + QStringLiteral(" TO EDIT THE SELECTED SEQUENCE"));
    QWidget::setTabOrder(txtSearch, tblLibrary);
}
