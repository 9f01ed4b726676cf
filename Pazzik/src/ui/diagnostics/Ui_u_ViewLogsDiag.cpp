/*
 * Sets up the log viewer's page through the shared form's measures, and offers logView() so that
 * the status viewer gets its text views from the same place.
 */
#include "Ui_u_ViewLogsDiag.h"

#include "ui/PazzikTheme.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

QPlainTextEdit* Ui_u_ViewLogsDiag::logView(QWidget* parent, const char* name)
{
    QPlainTextEdit* view = textView(parent, QLatin1String(name));
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ViewLogsDiag"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_ViewLogsDiag"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    Measures measures;
    // This is the 1000 by 500 page less its margins: 6 on each side, 4 above and below.
    measures.listRect = QRect(0, 0, 988, 492);
    measures.searchHeight = 34;
    measures.tallSearchButton = true;
    measures.framelessStack = true;
    measures.searchAboveText = true;
    build(page, verticalLayout, measures);
    // Set after build(), once the form's parts exist; the view then takes focus by tab key and by
    // click.
    textEdit->setFocusPolicy(Qt::StrongFocus);
}
