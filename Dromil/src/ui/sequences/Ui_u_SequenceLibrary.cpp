#include "Ui_u_SequenceLibrary.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
QString libraryRedKey(const char* key)
{
    return DromilTheme::styledText(QLatin1String(key), QStringLiteral("listKey"));
}
}

void Ui_u_SequenceLibrary::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceLibrary"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("placeholder"));

    grpTop = FormParts::named<QGroupBox>(page, QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblSearchSequence = new QLabel(QStringLiteral("SEARCH SEQUENCE:"), grpTop);
    lblSearchSequence->setObjectName(QStringLiteral("lblSearchSequence"));
    lblSearchSequence->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchSequence->setGeometry(0, 6, 220, 40);
    txtSearch = FormParts::named<QLineEdit>(grpTop, QStringLiteral("txtSearch"));
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setGeometry(230, 6, 740, 40);

    tblLibrary = FormParts::named<QWidget>(page, QStringLiteral("tblLibrary"));
    tblLibrary->setGeometry(10, 66, 980, 348);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(12, 415, 600, 18);
    DromilTheme::applyWidgetLook(lblEntries, QStringLiteral("libraryEntries"));

    grpBottom = FormParts::named<QGroupBox>(page, QStringLiteral("grpBottom"));
    grpBottom->setGeometry(10, 434, 980, 62);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setGeometry(0, 4, 80, 54);
    DromilTheme::applyWidgetLook(lblNote, QStringLiteral("libraryNote"));
    lblInstruction = FormParts::named<QLabel>(grpBottom, QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setGeometry(90, 0, 890, 62);
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("listInstruction"));
    lblInstruction->setText(QStringLiteral("1. USE ") + libraryRedKey("[TAB]")
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH AND THE TABLE<br>2. USE ")
                            + libraryRedKey("[UP]") + QStringLiteral(" OR ") + libraryRedKey("[DOWN]")
                            + QStringLiteral(" ARROWS TO SELECT A SEQUENCE"));
}
