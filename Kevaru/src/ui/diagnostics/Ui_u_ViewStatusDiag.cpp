#include "Ui_u_ViewStatusDiag.h"

#include "ui/KevaruStyleSheets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
const QString viewStatusDiagPageRules = QStringLiteral(R"(
QPlainTextEdit[styleSheetMarker="viewLog"] {
    font: 14pt "Liberation Sans"; color: black; border: 3px solid #aeb2ba; border-radius: 8px;
}
QPlainTextEdit[styleSheetMarker="viewLog"][readOnly="true"] { background: #cccccc; border-color: #b5b6bd; }
QLabel#lblStatusType { font: bold 18px "Liberation Sans"; color: red; }
)");
}

void Ui_u_ViewStatusDiag::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setStyleSheet(KevaruStyleSheets::page(true) + viewStatusDiagPageRules);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    textEdit = new QPlainTextEdit(page);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    KevaruStyleSheets::setToken(textEdit, QStringLiteral("viewLog"));
    column->addWidget(textEdit, 1);
    lblStatusType = new QLabel(QStringLiteral("SYSTEM STATUS"), page);
    lblStatusType->setObjectName(QStringLiteral("lblStatusType"));
    lblStatusType->setAlignment(Qt::AlignCenter);
    column->addWidget(lblStatusType);
}
