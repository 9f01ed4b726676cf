#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// The import of "SitesToImport.csv" from a USB drive as the site database page
// runs it: the file is copied into a private temporary folder (never a fixed
// name in /tmp), parsed, merged into the database and, when anything fails,
// the error list is written to "importErrorLog.txt" on the drive, which is
// then flushed. The page asks the user first, shows message() and unmounts.
class KevaruDriveImport
{
public:
    enum Outcome { Imported, NothingToImport, ParseFailed, SaveFailed, NoFile };

    // databasePath empty: the field tester's database.
    explicit KevaruDriveImport(const QString& databasePath = QString()) : m_databasePath(databasePath) {}

    // driveFolder: the drive's folder name under "/media/".
    ErrorCodeString run(const QString& driveFolder);
    Outcome outcome() const { return m_outcome; }
    // The text the page shows for the outcome.
    QString message() const;

private:
    ErrorCodeString writeErrorLog(const QString& drive, const QStringList& errors);

    QString m_databasePath;
    Outcome m_outcome = NoFile;
};
