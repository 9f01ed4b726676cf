#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// The folder of waveform files that remote clients store for later use. A
// name from outside is a plain file name that stays inside the folder: a
// path separator, the folder itself, its parent or a link leading out of it
// is never opened or written.
class WaveformFolder
{
public:
    static const QString defaultsResource;

    // The resolved folder path, ending in "/".
    explicit WaveformFolder(const QString& folder);

    // Checks the data and replaces the file with it: success, ERR_BAD_DATA
    // with what the data lacks, ERR_FILE_OPEN "Failed to create file" when
    // the file cannot be created (or the name leads out of the folder), or
    // ERR_FILE_IO "Failed to write file" when the data did not reach storage.
    ErrorCodeString save(const QString& fileName, const QByteArray& data) const;
    // The file's bytes; empty when it is missing, unreadable or outside.
    QByteArray read(const QString& fileName) const;
    // Creates the folder and puts the program's own default files in it,
    // replacing a file of the same name that differs; other files stay.
    void installDefaults(const QString& resourceFolder = defaultsResource) const;

    const QString& path() const { return folder; }

private:
    QString pathOf(const QString& fileName) const;

    QString folder;
};
