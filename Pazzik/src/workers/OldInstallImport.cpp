#include "workers/OldInstallImport.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "workers/BoardPartNumber.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace {
using Row = QHash<QString, QString>;

// The first row of a fixed query, column name to text; false when the
// query fails or gives no row.
bool firstRow(const QString& path, const char* sql, Row* row, bool* failed)
{
    sqlite3* connection = nullptr;
    *failed = true;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const int stepped = sqlite3_step(statement);
        *failed = stepped != SQLITE_ROW && stepped != SQLITE_DONE;
        found = stepped == SQLITE_ROW;
        for (int c = 0; found && c < sqlite3_column_count(statement); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row->insert(QString::fromUtf8(sqlite3_column_name(statement, c)), text ? QString::fromUtf8(text) : QString());
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return found;
}

void logStop(const char* message)
{
    qInfo() << "bool OldInstallImport::configuration" << message;
}

void takeNumber(const QJsonObject& capabilities, const char* key, double& value)
{
    const QJsonValue json = capabilities.value(QLatin1String(key));
    if (json.isDouble())
        value = json.toDouble();
}
}

QStringList OldInstallImport::socketSerials(const QVector<QPair<QString, qint32>>& serialsAndRows)
{
    QStringList serials;
    for (int i = 0; i < 100; ++i)
        serials << QString();
    for (const auto& entry : serialsAndRows) {
        if (!entry.first.isEmpty())
            serials.insert(((entry.second % 3) + 3) % 3, entry.first);
    }
    serials.removeAll(QString());
    return serials;
}

bool OldInstallImport::configuration(const QString& folder, const QString& fpgaName, const QDateTime& now,
                                     PazzikConfig* config)
{
    qInfo() << Q_FUNC_INFO;
    const QString dbPath = RootPath::resolve(folder + QStringLiteral("/Pazzik.db"));
    if (!QFileInfo::exists(dbPath)) {
        logStop("No Database file");
        return false;
    }
    {
        DatabaseHandle old(dbPath);
        const ErrorCodeString migrated = old.updateToSchemaVersion(Version(1, 2, 2, 'r'));
        old.closeDB();
        if (migrated.errorCode != ERR_NONE) {
            logStop("Failed to update old PZ DB to version 1.2.2r");
            return false;
        }
    }
    Row masters, systems;
    bool failed = false;
    const bool hasMaster = firstRow(dbPath, "SELECT * FROM Masters", &masters, &failed);
    if (failed) {
        logStop("Failed to get info from Masters table");
        return false;
    }
    const bool hasSystem = firstRow(dbPath, "SELECT * FROM Systems", &systems, &failed);
    if (failed) {
        logStop("Failed to get info from Systems table");
        return false;
    }
    if (!hasMaster || !hasSystem) {
        logStop("Failed to get 1 record");
        return false;
    }
    QFile capabilitiesFile(RootPath::resolve(folder + QStringLiteral("/Capabilities.json")));
    if (!capabilitiesFile.exists()) {
        logStop("Missing capabilities file");
        return false;
    }
    if (!capabilitiesFile.open(QIODevice::ReadOnly)) {
        logStop("Failed to open capabilities file");
        return false;
    }
    const QJsonObject capabilities = QJsonDocument::fromJson(capabilitiesFile.readAll()).object();

    PazzikConfig c;
    c.sysProduct = systems.value(QStringLiteral("sysProduct"));
    c.sysSerialNumber = systems.value(QStringLiteral("sysSerialNumber"));
    c.sysHardwareRev = systems.value(QStringLiteral("sysHardwareRev"));
    c.mainBoardSN = SerialNumber(masters.value(QStringLiteral("standardSerial")));
    const QString standardRev = masters.value(QStringLiteral("standardRev"));
    const QString standardBoard = masters.value(QStringLiteral("standardBoard"));
    if (!standardRev.isEmpty()) {
        if (standardBoard == QLatin1String("Ludran2") || fpgaName.contains(QLatin1String("Ludran2")))
            c.mainBoardPN = BoardPartNumber::fromRevision(BoardPartNumber::ludran2MainBoard, standardRev);
        else if (standardBoard == QLatin1String("Ludran4") || fpgaName.contains(QLatin1String("Ludran4")))
            c.mainBoardPN = BoardPartNumber::fromRevision(BoardPartNumber::ludran4MainBoard, standardRev);
    }
    c.ludran3BoardSN = SerialNumber(fpgaName.contains(QLatin1String("Ludran4")) ? masters.value(QStringLiteral("WFGSerial"))
                                                                                : QString());
    const QString wfgRev = masters.value(QStringLiteral("WFGRev"));
    if (masters.value(QStringLiteral("WFGBoard")) == QLatin1String("Ludran3") && !wfgRev.isEmpty())
        c.ludran3BoardPN = BoardPartNumber::fromRevision(BoardPartNumber::ludran3Board, wfgRev);
    const auto flag = [&masters](const char* column) { return masters.value(QLatin1String(column)).toInt() != 0; };
    c.accuracyCapable = flag("accuracyCapable");
    c.plcCapable = flag("twaxCapable");
    c.disconnectCapable = flag("disconnectCapable");
    c.numSocketlessVRMs = masters.value(QStringLiteral("hasSocketlessVRMs")).toInt();
    c.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(masters.value(QStringLiteral("synthType")).toInt());
    const QString master = masters.value(QStringLiteral("masterSocketSerialNum"));
    c.socketSerials = socketSerials({
        {master, masters.value(QStringLiteral("masterSocketRow")).toInt()},
        {masters.value(QStringLiteral("slaveSocket1SerialNum")), masters.value(QStringLiteral("slaveSocket1Row")).toInt()},
        {masters.value(QStringLiteral("slaveSocket2SerialNum")), masters.value(QStringLiteral("slaveSocket2Row")).toInt()},
    });
    c.masterSocketIndex = c.socketSerials.indexOf(master);
    if (c.masterSocketIndex < 0 || c.masterSocketIndex > 3)
        c.masterSocketIndex = 0;
    takeNumber(capabilities, "maxSynVoltage", c.maxSynVoltage);
    takeNumber(capabilities, "minSynVoltage", c.minSynVoltage);
    takeNumber(capabilities, "maxSynCurrent", c.maxSynCurrent);
    takeNumber(capabilities, "minSynCurrent", c.minSynCurrent);
    takeNumber(capabilities, "maxSynFrequency", c.maxSynFrequency);
    takeNumber(capabilities, "minSynFrequency", c.minSynFrequency);
    takeNumber(capabilities, "defaultFrequency", c.defaultFrequency);
    takeNumber(capabilities, "maxLineToLineVoltage", c.maxLineToLineVoltage);
    takeNumber(capabilities, "maxPeakCurrent", c.maxPeakCurrent);
    takeNumber(capabilities, "parallelVoltageLimit", c.parallelVoltageLimit);
    double flip = c.metrologyFlipCurrent ? 1.0 : 0.0;
    takeNumber(capabilities, "metrologyFlipCurrent", flip);
    c.metrologyFlipCurrent = flip != 0.0;
    c.updatedFromOldPazzik = true;
    c.insertedBy = QStringLiteral("ORVANE");
    c.insertedDateTime = now;
    *config = c;
    return true;
}

void OldInstallImport::takeOver(const QString& configFolder, const QString& logsFolder, const QString& databaseFile,
                                bool keepsRecords, const std::function<QString()>& fpgaName, const QDateTime& now,
                                const std::function<void(const PazzikConfig&)>& apply)
{
    const QString folder = RootPath::resolve(configFolder);
    if (!QFileInfo(folder).isDir())
        return;
    qInfo() << "Old config folder found";
    if (keepsRecords) {
        PazzikConfig imported;
        if (configuration(configFolder, fpgaName(), now, &imported))
            apply(imported);
        const QString oldDb = folder + QStringLiteral("/Pazzik.db");
        const QString live = RootPath::resolve(databaseFile);
        if (QFileInfo::exists(oldDb) && !QFileInfo::exists(live)) {
            QDir().mkpath(QFileInfo(live).absolutePath());
            QFile::copy(oldDb, live);
        }
    }
    // Both are the old generation's own folders: removed with QDir, which
    // deletes a link found inside rather than what it points to.
    QDir(folder).removeRecursively();
    QDir(RootPath::resolve(logsFolder)).removeRecursively();
}
