#include "Ui_u_ViewLogsDiag.h"

#include "ui/DromilTheme.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

QPlainTextEdit* Ui_u_ViewLogsDiag::logView(QWidget* parent)
{
    QPlainTextEdit* view = textView(parent, QStringLiteral("textEdit"));
    DromilTheme::applyWidgetLook(view, QStringLiteral("viewLog"));
    return view;
}

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    Measures measures;
    measures.listRect = QRect(0, 0, 988, 490);
    measures.listColumnWidth = 960;
    measures.tallSearchButton = true;
    measures.framelessStack = true;
    build(page, column, measures);
    DromilTheme::applyWidgetLook(textEdit, QStringLiteral("viewLog"));
}
