#include "KevaruDriveImport.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/SafeFileName.h"
#include "Common/drivers/importers/KevaruDataImporter.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

namespace {
const QString csvName = QStringLiteral("SitesToImport.csv");
const QString logName = QStringLiteral("importErrorLog.txt");
}

QString KevaruDriveImport::message() const
{
    switch (m_outcome) {
    case Imported:
        return QStringLiteral("Records imported successfully.\nUnmounting USB drive.");
    case NothingToImport:
        return QStringLiteral("Found no new items to import.\nUnmounting USB drive.");
    case ParseFailed:
        return QStringLiteral("Failed to import sites. Please make sure that csv followed the required format. Errors "
                              "are listed in \"importErrorLog.txt\".\nUnmounting USB drive.");
    case SaveFailed:
        return QStringLiteral("Failed to save imported records to DB. Errors are listed in \"importErrorLog.txt\".\n"
                              "Unmounting USB drive.");
    case NoFile:
        break;
    }
    return QStringLiteral("\"SitesToImport.csv\" was not found on the USB drive.");
}

ErrorCodeString KevaruDriveImport::run(const QString& driveFolder)
{
    m_outcome = NoFile;
    const QString drive = SafeFileName::resolveUnder(RootPath::resolve(QStringLiteral("/media/")), driveFolder);
    const QString source = drive.isEmpty() ? QString() : SafeFileName::resolveUnder(drive, csvName);
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return ErrorCodeString(ERR_FILE_NOT_FOUND, message());

    const QString scratch = RootPath::resolve(QStringLiteral("/tmp/"));
    QDir().mkpath(scratch);
    QTemporaryDir work(scratch + QStringLiteral("import-XXXXXX"));
    const QString copy = work.filePath(csvName);
    if (!work.isValid() || !QFile::copy(source, copy))
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to copy ") + csvName);

    auto importer = m_databasePath.isEmpty() ? std::make_unique<KevaruDataImporter>()
                                             : std::make_unique<KevaruDataImporter>(m_databasePath);
    ErrorCodeString result = importer->parseCsv(copy);
    if (result.errorCode != ERR_NONE) {
        m_outcome = ParseFailed;
    } else if (importer->getBuiltSites().isEmpty()) {
        m_outcome = NothingToImport;
        return result;
    } else {
        result = importer->saveToDb();
        m_outcome = result.errorCode == ERR_NONE ? Imported : SaveFailed;
    }
    if (m_outcome != Imported)
        writeErrorLog(drive, importer->getErrorLog());
    return result;
}

ErrorCodeString KevaruDriveImport::writeErrorLog(const QString& drive, const QStringList& errors)
{
    const QString target = SafeFileName::resolveUnder(drive, logName);
    QSaveFile log(target);
    if (target.isEmpty() || !log.open(QIODevice::WriteOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + logName);
    for (const QString& entry : errors)
        log.write((entry + QLatin1Char('\n')).toUtf8());
    if (!log.commit())
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write ") + logName);
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
    return ErrorCodeString();
}
