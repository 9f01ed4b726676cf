#pragma once

#include <QString>

// Where a language's translation lives: ":/resources/translation/
// Translation_<code>.qm", with the two-letter code of the first known locale
// whose language bears that English name ("Spanish" gives "es"); no code for
// a name no locale bears.
class LanguageFile
{
public:
    LanguageFile() = delete;

    static QString codeFor(const QString& languageName);
    static QString pathFor(const QString& languageName);
};
