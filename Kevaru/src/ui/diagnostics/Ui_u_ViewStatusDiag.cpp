/*
 * Stacks a read-only text box and a centred caption in the page's column.
 */
#include "Ui_u_ViewStatusDiag.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruFormParts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void Ui_u_ViewStatusDiag::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_ViewStatusDiag"));
    textEdit = FormParts::named<QPlainTextEdit>(page, QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    ThemeRole::setRole(textEdit, QStringLiteral("viewLog"));
    // The stretch of 1 gives the text box the spare height, while the caption, added afterwards
    // without a stretch, sits below it at its own height.
    column->addWidget(textEdit, 1);
    lblStatusType = new QLabel(QStringLiteral("SYSTEM STATUS"), page);
    lblStatusType->setObjectName(QStringLiteral("lblStatusType"));
    lblStatusType->setAlignment(Qt::AlignCenter);
    column->addWidget(lblStatusType);
}
