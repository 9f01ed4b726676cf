#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file the generator owns (its calibration, a waveform file) so
// that a failed or interrupted write never leaves an empty or half file: the
// bytes go to a temporary file beside it, are flushed to storage, and the
// temporary file is renamed over the old one, whose folder entry is flushed
// too. Only this file is flushed, so the caller is not held by everything
// else the system has yet to write.
class FileReplacer
{
public:
    FileReplacer() = delete;

    enum Result { Replaced, OpenFailed, WriteFailed };

    static Result replace(const QString& path, const QByteArray& bytes);
};
