#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class GzipInflater;
class QIODevice;

// One entry of a tar archive as the archive states it; nothing is checked.
struct TarMember
{
    enum Type { File, Directory, SymLink, HardLink, Other };

    QString path;
    QString linkTarget; // links only
    Type type = Other;
    qint64 size = 0;    // bytes of data that follow the header (files)
    quint32 mode = 0;   // permission bits as stored
};

// Walks the members of a tar archive (POSIX ustar, with the GNU long-name and
// pax extended headers that GNU tar writes for long paths) as a stream: the
// data of a member is copied out or skipped, never held whole.
class TarReader
{
public:
    enum DataResult { DataCopied, ArchiveDamaged, SinkFailed };

    explicit TarReader(GzipInflater& source);

    // The next member; false at the end of the archive or when it is damaged
    // (then damaged() is true). Unread data of the previous member is skipped.
    // At the end the rest of the stream is read, so that its gzip trailer is
    // checked too.
    bool next(TarMember* member);
    bool damaged() const { return isDamaged; }
    // Damaged because it unpacks to more than the source allows.
    bool exceedsLimit() const { return tooLarge; }

    // Copies the data of the member last returned by next() to sink.
    DataResult copyData(QIODevice* sink);

private:
    bool readBlock(char* block);
    bool readExactly(char* out, qint64 size);
    bool skip(qint64 size);
    // Data of an extension header (long name, pax records), padding included.
    bool readExtension(qint64 size, QByteArray* data);
    bool fail();
    bool failTooLarge();
    bool finish();

    GzipInflater& source;
    qint64 unreadData = 0;    // data bytes of the current member not yet read
    qint64 unreadPadding = 0; // zero bytes up to the next 512-byte boundary
    bool isDamaged = false;
    bool tooLarge = false;
    bool atEnd = false;
};
