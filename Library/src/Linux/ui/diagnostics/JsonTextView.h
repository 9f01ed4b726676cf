#pragma once

class QJsonObject;
class QPlainTextEdit;

// A record shown as indented JSON in a text view that keeps the place the
// reader scrolled to across refreshes.
class JsonTextView
{
public:
    JsonTextView() = delete;

    static void show(QPlainTextEdit* view, const QJsonObject& object);
};
