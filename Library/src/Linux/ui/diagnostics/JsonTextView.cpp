/*
 * Replaces a view's text with indented JSON and restores its scroll position.
 */
#include "JsonTextView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScrollBar>

void JsonTextView::show(QPlainTextEdit* view, const QJsonObject& object)
{
    QScrollBar* bar = view->verticalScrollBar();
    // Read before setPlainText, which resets it; setValue later clamps it to a shorter text.
    const int position = bar->value();
    view->setPlainText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    bar->setValue(position);
}
