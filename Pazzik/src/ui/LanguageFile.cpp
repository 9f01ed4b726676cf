/*
 * Maps between English language names and translation files, in both directions, with QLocale as
 * the dictionary.
 */
#include "LanguageFile.h"

#include <QDir>
#include <QList>
#include <QLocale>

const QString LanguageFile::folder = QStringLiteral(":/resources/translation");

QStringList LanguageFile::shippedLanguages(const QString& inFolder)
{
    QStringList names;
    const QStringList files = QDir(inFolder).entryList({QStringLiteral("Translation_*.qm")}, QDir::Files);
    for (const QString& file : files) {
        const QString base = file.left(file.lastIndexOf(QLatin1Char('.')));
        // Cuts after the first underscore, so "Translation_pt_BR.qm" gives "pt_BR" and then
        // "Portuguese".
        const QString code = base.mid(base.indexOf(QLatin1Char('_')) + 1);
        names << QLocale::languageToString(QLocale(code).language());
    }
    return names;
}

QString LanguageFile::codeFor(const QString& languageName)
{
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    for (const QLocale& locale : all) {
        if (QLocale::languageToString(locale.language()) != languageName)
            continue;
        const QString name = locale.bcp47Name();
        // The first locale of that language decides: if its name is not two characters long, the
        // result is empty and no later locale is tried.
        return name.size() == 2 ? name : QString();
    }
    return QString();
}

QString LanguageFile::pathFor(const QString& languageName)
{
    // A name without a code still gives a path, ending in "Translation_.qm".
    return QStringLiteral("%1/Translation_%2.qm")
        .arg(folder, codeFor(languageName));
}
