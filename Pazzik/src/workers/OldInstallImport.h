#pragma once

#include "Projects/Pazzik/PazzikConfig.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The configuration an installation of the previous software generation
// left in its folder: the first rows of its database's `Masters` and
// `Systems` tables (after its migration to 1.2.2r) and its capabilities
// file. Every failure is logged and gives no configuration.
class OldInstallImport
{
public:
    OldInstallImport() = delete;

    // folder is a system path; fpgaName the main-board FPGA's name field.
    static bool configuration(const QString& folder, const QString& fpgaName, const QDateTime& now,
                              PazzikConfig* config);
    // Takes over an old installation's folder (system paths), once: its
    // configuration handed to apply and its database copied where there is
    // none (a unit that keeps records), then both old folders removed.
    static void takeOver(const QString& configFolder, const QString& logsFolder, const QString& databaseFile,
                         bool keepsRecords, const std::function<QString()>& fpgaName, const QDateTime& now,
                         const std::function<void(const PazzikConfig&)>& apply);
    // The sockets' serials in the order of their rows (master, slave 1,
    // slave 2 inserted at row mod 3); empty serials are dropped.
    static QStringList socketSerials(const QVector<QPair<QString, qint32>>& serialsAndRows);
};
