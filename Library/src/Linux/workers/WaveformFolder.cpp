/*
 * Stores, reads and seeds waveform files in one folder. Names from outside pass through pathOf,
 * whose empty result means that the name has no place here; save and read both turn that into
 * their ordinary failure answer. Saving validates first and then hands the bytes to FileReplacer,
 * while installDefaults joins names directly because they come from the resource listing.
 */
#include "Linux/workers/WaveformFolder.h"

#include "Common/drivers/SafeFileName.h"
#include "Linux/workers/FileReplacer.h"
#include "Linux/workers/WaveformFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>

const QString WaveformFolder::defaultsResource = QStringLiteral(":/resources/special_waves");

// Exactly one slash is ensured here because later code builds paths by plain concatenation.
WaveformFolder::WaveformFolder(const QString& folderPath)
    : folder(folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/'))
{
}

QString WaveformFolder::pathOf(const QString& fileName) const
{
    return SafeFileName::resolveUnder(folder, fileName);
}

ErrorCodeString WaveformFolder::save(const QString& fileName, const QByteArray& data) const
{
    // The check comes before any file access, so rejected data leaves a stored file of that name
    // as it was.
    const ErrorCodeString checked = WaveformFile::check(fileName, data);
    if (checked.errorCode != ERR_NONE)
        return checked;
    const QString path = pathOf(fileName);
    const FileReplacer::Result written =
        path.isEmpty() ? FileReplacer::OpenFailed : FileReplacer::replace(path, data);
    switch (written) {
    case FileReplacer::OpenFailed:
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to create file"));
    case FileReplacer::WriteFailed:
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write file"));
    case FileReplacer::Replaced:
        break;
    }
    qInfo() << Q_FUNC_INFO << "Saving new waveform file";
    return ErrorCodeString();
}

QByteArray WaveformFolder::read(const QString& fileName) const
{
    const QString path = pathOf(fileName);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WaveformFolder::installDefaults(const QString& resourceFolder) const
{
    const QStringList names = QDir(resourceFolder).entryList(QDir::Files);
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile resource(resourceFolder + QLatin1Char('/') + name);
        QFile stored(folder + name);
        bool same = resource.size() == stored.size();
        if (same && resource.open(QIODevice::ReadOnly) && stored.open(QIODevice::ReadOnly))
            same = resource.readAll() == stored.readAll();
        resource.close();
        stored.close();
        // A missing file has size 0, so an empty default would compare as the same; asking for
        // existence still gets it created.
        if (same && stored.exists())
            continue;
        // QFile::copy refuses to overwrite, so the differing file has to go first.
        QFile::remove(stored.fileName());
        QFile::copy(resource.fileName(), stored.fileName());
    }
}
