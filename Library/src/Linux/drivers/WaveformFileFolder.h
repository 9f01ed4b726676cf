#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QStringList>

// A program's folder of special waveform files as the JSON "waveforms"
// command serves it: the names of its plain files, a file's text up to its
// first NUL, and which names a peer may use (a plain name of the folder,
// never a path out of it). The folder is given in the system's form and
// resolved under the root.
class WaveformFileFolder
{
public:
    explicit WaveformFileFolder(const QString& folder);

    // Plain files, hidden ones left out, sorted by name ignoring case; empty
    // when the folder is missing.
    QStringList names() const;
    // Success and the text, or code 4 "<name> does not exist" (also for a
    // name that is not a plain file name) or 101 "Error opening <name>".
    ErrorCodeString read(const QString& name, QString* text) const;

    static bool isPlainFileName(const QString& name);
    static ErrorCodeString absent(const QString& name);

private:
    const QString folder;
};
