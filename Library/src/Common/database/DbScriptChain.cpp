/*
 * Reads schema update steps from script file names, so that a caller can list a folder, pick the
 * script that starts at its version and learn which version that script leads to.
 */
#include "DbScriptChain.h"

#include <QDir>

namespace {
const QString prefix = QStringLiteral("UpdateFrom_");
const QString separator = QStringLiteral("_to_");
const QString suffix = QStringLiteral(".sql");
}

QStringList DbScriptChain::scriptNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    // A fixed order makes stepFrom's first match independent of how the folder is listed.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString DbScriptChain::stepFrom(const QStringList& names, const Version& from)
{
    // Ending with the separator keeps a version from matching a longer one that begins with the
    // same characters.
    const QString start = prefix + from.toStringNoChar() + separator;
    for (const QString& name : names) {
        if (name.startsWith(start) && name.endsWith(suffix))
            return name;
    }
    return QString();
}

Version DbScriptChain::target(const QString& name)
{
    const int at = name.indexOf(separator);
    if (!name.startsWith(prefix) || at < 0 || !name.endsWith(suffix))
        return Version();
    QString text = name.mid(at + separator.size());
    text.chop(suffix.size());
    // A bare number gets the letter r: UpdateFrom_1.2_to_1.3.sql leaves "1.3", which becomes
    // "1.3r". Text that already ends in a letter is kept.
    if (!text.isEmpty() && text.back().isDigit())
        text += QLatin1Char('r');
    return Version(text);
}
