#pragma once

#include <QByteArray>
#include <QString>

// A log file followed as it grows, for a page that shows it again and again:
// a refresh reads only the bytes written since the last one, as long as the
// file is the one read before and only grew. Anything else (another file,
// a shorter one, rewritten bytes, a zero byte, a character split at the end,
// past the bound) reads it whole, so the text shown is always what
// LogFolderFiles::readText gives.
class GrowingTextFile
{
public:
    enum class Change { None, Appended, Replaced };
    struct Update {
        Change change = Change::None;
        // The whole text when replaced, what follows the last text when appended.
        QString text;
    };

    explicit GrowingTextFile(qint64 limitBytes) : limitBytes(limitBytes) {}

    Update refresh(const QString& path);

private:
    Update readWhole(const QString& path, quint64 inode);
    bool appendable(const QByteArray& chunk) const;

    const qint64 limitBytes;
    QString readPath;
    quint64 readInode = 0;
    // Bytes of the file the text holds; -1 when it is to be read whole.
    qint64 readBytes = -1;
    // The last bytes read, checked again before anything is appended.
    QByteArray tail;
};
