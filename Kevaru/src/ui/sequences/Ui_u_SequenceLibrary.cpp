#include "Ui_u_SequenceLibrary.h"

#include "ui/KevaruStyleSheets.h"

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
    page->setStyleSheet(KevaruStyleSheets::page() + QStringLiteral(R"(
/* Page Specific CSS */
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QGroupBox#grpFilter, QGroupBox#grpBottom { background: transparent; }
QLabel#lblEntries { font: bold 8pt "Liberation Sans"; background: transparent; }
)"));

    tblLibrary = new QWidget(page);
    tblLibrary->setObjectName(QStringLiteral("tblLibrary"));
    tblLibrary->setGeometry(12, 80, 971, 320);

    grpFilter = new QGroupBox(page);
    grpFilter->setObjectName(QStringLiteral("grpFilter"));
    grpFilter->setGeometry(12, 8, 971, 61);
    txtSearch = new QLineEdit(grpFilter);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(10, 10, 951, 38);
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setPlaceholderText(QStringLiteral("SEARCH TEXT"));

    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(15, 403, 251, 18);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setGeometry(74, 425, 851, 71);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(0, 0, 131, 68);
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setStyleSheet(QStringLiteral("font-size:16pt;\nbackground: blue;\npadding: 4px;\ncolor:white;\n"
                                          "border-top-left-radius:10px;\nborder-bottom-left-radius:10px;"));
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setGeometry(155, 6, 671, 61);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setStyleSheet(QStringLiteral("color: gray;\nfont-size:13pt;"));
    lblInstruction->setTextFormat(Qt::RichText);
    const QString red = QStringLiteral("<span style=\"color:#ff0000;\">%1</span>");
    lblInstruction->setText(QStringLiteral("1. USE ") + red.arg(QStringLiteral("[TAB]"))
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ")
                            + red.arg(QStringLiteral("[UP]")) + QStringLiteral(" OR ")
                            + red.arg(QStringLiteral("[DOWN]")) + QStringLiteral(" ARROW TO SELECT A SEQUENCE<br>3. USE ")
                            + red.arg(QStringLiteral("[ENTER]")) + QStringLiteral(" TO EDIT THE SELECTED SEQUENCE"));
    QWidget::setTabOrder(txtSearch, tblLibrary);
}
