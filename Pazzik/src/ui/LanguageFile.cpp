#include "LanguageFile.h"

#include <QList>
#include <QLocale>

QString LanguageFile::codeFor(const QString& languageName)
{
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    for (const QLocale& locale : all) {
        if (QLocale::languageToString(locale.language()) != languageName)
            continue;
        const QString name = locale.bcp47Name();
        return name.size() == 2 ? name : QString();
    }
    return QString();
}

QString LanguageFile::pathFor(const QString& languageName)
{
    return QStringLiteral("%1/Translation_%2.qm")
        .arg(QStringLiteral(":/resources/translation"), codeFor(languageName));
}
