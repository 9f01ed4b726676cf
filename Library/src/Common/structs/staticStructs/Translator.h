#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// English screen texts paired with Spanish ones, and the chosen language.
// The table is carried but not applied: tr() returns the English text.
class Translator
{
public:
    Translator() = delete;

    // False, and no change, for a language that is not supported.
    static bool setLanguage(const QString& language);
    static QString getLanguage();
    // The text itself, whatever the language.
    static QString tr(const QString& text);

    // English text to its Spanish text (one element).
    static const QMap<QString, QStringList>& dictionary();

private:
    static QString m_language;
};
