#include "Linux/drivers/WaveformFileFolder.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

WaveformFileFolder::WaveformFileFolder(const QString& folder) : folder(RootPath::resolve(folder)) {}

QStringList WaveformFileFolder::names() const
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool WaveformFileFolder::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

ErrorCodeString WaveformFileFolder::absent(const QString& name)
{
    return ErrorCodeString(ERR_BAD_DATA, name + QStringLiteral(" does not exist"));
}

ErrorCodeString WaveformFileFolder::read(const QString& name, QString* text) const
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!isPlainFileName(name) || !QFileInfo(path).isFile())
        return absent(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Error opening ") + name);
    QByteArray content = file.readAll();
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    *text = QString::fromUtf8(content);
    return ErrorCodeString();
}
