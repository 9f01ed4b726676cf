#pragma once

#include <QString>
#include <QStringList>

// Where a language's translation lives: ":/resources/translation/
// Translation_<code>.qm", with the two-letter code of the first known locale
// whose language bears that English name ("Spanish" gives "es"); no code for
// a name no locale bears.
class LanguageFile
{
public:
    LanguageFile() = delete;

    static const QString folder;

    // The English names of the languages whose translation files the
    // program carries, in the folder's order.
    static QStringList shippedLanguages(const QString& inFolder = folder);

    static QString codeFor(const QString& languageName);
    static QString pathFor(const QString& languageName);
};
