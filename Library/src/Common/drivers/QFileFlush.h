#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QFile>

// A file whose every write reaches the system at once. What could not be
// written stays pending, ahead of the next call's text, and is retried once on
// a file reopened for appending. Failures come back as ERR_QFILE_MODIFIER plus
// the device's error number, with the device's own text.
class QFileFlush : public QFile
{
    Q_OBJECT

public:
    QFileFlush();
    explicit QFileFlush(const QString& name);
    explicit QFileFlush(QObject* parent);
    QFileFlush(const QString& name, QObject* parent);
    // Writes what is pending; the QFile destructor then closes the file.
    ~QFileFlush() override;

    // Always unbuffered: QFile's own buffer would keep a second copy of the
    // pending bytes and write them twice once the medium recovers.
    bool open(OpenMode mode) override;
    using QFile::open;

    ErrorCodeString writeAndFlush(const QString& data);

    // Makes one more try (with its retry) at what is pending, drops what is
    // still unwritten, then closes the file.
    void close() override;

private:
    ErrorCodeString writePending();
    bool tryWritePending();
    bool reopenForAppend();
    ErrorCodeString deviceError() const;

    QByteArray toWrite;
};
