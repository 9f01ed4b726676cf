#pragma once

#include "Projects/Pazzik/PazzikConfig.h"

#include <QDateTime>
#include <QString>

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
    // The sockets' serials in the order of their rows (master, slave 1,
    // slave 2 inserted at row mod 3); empty serials are dropped.
    static QStringList socketSerials(const QVector<QPair<QString, qint32>>& serialsAndRows);
};
