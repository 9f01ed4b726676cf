#include "SafeFileName.h"

#include <QDir>
#include <QFileInfo>

bool SafeFileName::isPlain(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

QString SafeFileName::resolveUnder(const QString& folder, const QString& name)
{
    if (!isPlain(name))
        return QString();
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(name);
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return path;
    // A link planted in the folder must not hand out what lies elsewhere.
    const QString inside = dir.canonicalPath() + QLatin1Char('/');
    const QString target = entry.canonicalFilePath();
    return !target.isEmpty() && target.startsWith(inside) ? path : QString();
}

QString SafeFileName::fromText(const QString& text, int maxLength)
{
    QString name = text.left(maxLength);
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("_") : name;
}
