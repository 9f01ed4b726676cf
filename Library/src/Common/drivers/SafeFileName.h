#pragma once

#include <QString>

// Names that arrive from outside (a file name in a request, a package name)
// and become paths. Only a plain name of one folder entry is accepted, and it
// must stay inside that folder once links are followed.
class SafeFileName
{
public:
    SafeFileName() = delete;

    // Not empty, not "." or "..", and free of separators and NUL.
    static bool isPlain(const QString& name);

    // The absolute path of name inside folder, or an empty text when the name
    // is not plain or an existing entry of that name leads out of the folder.
    // An entry that does not exist yet gives its path inside the folder.
    static QString resolveUnder(const QString& folder, const QString& name);

    // A plain name made from any text (a station id from a CSV file or the
    // editor): separators, "..", NUL and control characters become "_", and
    // the result keeps at most `maxLength` characters; empty text gives "_".
    static QString fromText(const QString& text, int maxLength = 100);
};
