#include "Ui_u_ViewStatusDiag.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void Ui_u_ViewStatusDiag::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(page, QStringLiteral("u_ViewStatusDiag"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    textEdit = new QPlainTextEdit(page);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    ThemeRole::setRole(textEdit, QStringLiteral("viewLog"));
    column->addWidget(textEdit, 1);
    lblStatusType = new QLabel(QStringLiteral("SYSTEM STATUS"), page);
    lblStatusType->setObjectName(QStringLiteral("lblStatusType"));
    lblStatusType->setAlignment(Qt::AlignCenter);
    column->addWidget(lblStatusType);
}
