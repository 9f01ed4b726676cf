/*
 * Builds tar.gz archives in memory, unpacks them into temporary folders and checks the error code
 * together with what is then on disk. Rows of _data methods hold the archives, and one test method
 * per kind of outcome runs them: code 0 for a good package, 4 for members that are refused, 103
 * for archives that are damaged or too large. In every failing case the target must stay empty,
 * which holds only if the whole archive is checked before the first write. The size bound is
 * passed to each unpack call.
 */
#include "Linux/drivers/softwareUpdate/UpdatePackageUnpacker.h"
#include "helpers/TestRegistry.h"

#include "helpers/TarGzBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
QStringList entriesUnder(const QString& folder)
{
    // Hidden and System make sure that dot files, broken links, fifos and devices are listed too,
    // so a stray entry of such a kind cannot go unnoticed. Links to folders are listed but not
    // entered.
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Cuts the folder and the slash after it: below "/tmp/w", "/tmp/w/Pkg/x" becomes "Pkg/x". The
    // folder must therefore come without a slash at its end. The iterator has no fixed order,
    // hence the sort; expected lists must be written in sorted order.
    while (it.hasNext())
        entries << it.next().mid(folder.size() + 1);
    entries.sort();
    return entries;
}

// A file that cannot be opened reads as empty, so this can only prove contents that are not empty.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of bytes that are not all alike, past several 512-byte blocks.
QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
    // 7 * 512 is a multiple of 256, so i * 7 alone would make all 512-byte blocks alike. i / 251
    // sets them apart: byte 0 is 0, byte 512 is 3584 + 2, which is 2 as a char. A block left out
    // or written twice then changes the file.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// Far above what any archive of these tests unpacks to.
constexpr qint64 generous = 64 * 1024 * 1024;

// A member preceded by a pax header with the given records, as written.
QByteArray withPax(const QByteArray& records, const QByteArray& content = "a")
{
    // The records go in unchecked, so a test can state a false length. A true one counts the whole
    // record with its own digits, the space and the line end: "14 path=Pkg/b\n" is 3 + 10 + 1
    // bytes. The 'x' header applies to the member right after it.
    return TarGzBuilder::header("PaxHeaders/x", 'x', records.size(), 0644) + TarGzBuilder::padded(records)
           + TarGzBuilder::header("Pkg/a", '0', content.size(), 0644) + TarGzBuilder::padded(content);
}

// The gzip trailer is the CRC-32 and then the length, little-endian, in the
// last eight bytes.
QByteArray spoiledTrailer(QByteArray gz, int offsetFromEnd)
{
    // Flipping one bit is enough. Offset 8 hits the first byte of the CRC-32, offset 1 the highest
    // byte of the length, which then differs by 2^24. The array is taken by value, so the caller's
    // archive stays whole.
    gz[gz.size() - offsetFromEnd] = char(gz.at(gz.size() - offsetFromEnd) ^ 0x01);
    return gz;
}

QByteArray damagedChecksum()
{
    // The tar checksum is the sum of the header's bytes. It is computed for 'f' and then the name
    // gets 'F', which is 32 less, so the stored sum no longer fits.
    QByteArray block = TarGzBuilder::header("file", '0', 0, 0644);
    block[0] = 'F';
    return block;
}
}

class tst_UpdatePackageUnpacker : public QObject
{
    Q_OBJECT

private slots:
    void hostileMembersRefusedBeforeAnyWrite_data();
    void hostileMembersRefusedBeforeAnyWrite();
    void packageUnpacked_data();
    void packageUnpacked();
    void linksStayInside();
    void damagedArchives_data();
    void damagedArchives();
    void oversizedRefusedBeforeAnyWrite_data();
    void oversizedRefusedBeforeAnyWrite();
    void boundIsTheTarStream();
};

void tst_UpdatePackageUnpacker::hostileMembersRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<QByteArray>("archive");
    // Each archive begins with a harmless member, which must not be written
    // either: the check runs over the whole archive first.
    auto after = [](const std::function<void(TarGzBuilder&)>& add) {
        // The row's member is added after the harmless ones, so an unpacker that wrote as it read
        // would leave Pkg behind.
        TarGzBuilder builder;
        builder.directory("Pkg/").file("Pkg/update.bash", "#!/bin/bash\n");
        add(builder);
        return builder.gz();
    };
    QTest::newRow("parent step") << after([](TarGzBuilder& b) { b.file("../evil", "x"); });
    QTest::newRow("parent step inside the path") << after([](TarGzBuilder& b) { b.file("Pkg/../../evil", "x"); });
    // This would end at Pkg/b, inside the folder, and is refused all the same: a parent step is
    // not allowed in a member's name, wherever it leads.
    QTest::newRow("parent step that stays inside") << after([](TarGzBuilder& b) { b.file("Pkg/a/../b", "x"); });
    QTest::newRow("absolute path") << after([](TarGzBuilder& b) { b.file("/etc/profile", "x"); });
    QTest::newRow("absolute folder") << after([](TarGzBuilder& b) { b.directory("/opt/"); });
    // A tar header has room for 100 bytes of name. These two names are longer and travel in an
    // extra member, so the check must look at the joined name and not at the header's field.
    QTest::newRow("long absolute path, GNU")
        << after([](TarGzBuilder& b) { b.file("/" + QString(120, 'a'), "x"); });
    QTest::newRow("long parent step, pax") << after([](TarGzBuilder& b) {
        b.longNames(TarGzBuilder::PaxHeader).file(QString(120, 'a') + "/../../x", "x");
    });
    QTest::newRow("link to an absolute path") << after([](TarGzBuilder& b) { b.symlink("Pkg/passwd", "/etc/passwd"); });
    QTest::newRow("link upwards") << after([](TarGzBuilder& b) { b.symlink("Pkg/up", "../.."); });
    // Seen from Pkg this leads to x at the top of the folder, still inside. As with names, the
    // parent step itself is refused.
    QTest::newRow("link through a parent step") << after([](TarGzBuilder& b) { b.symlink("Pkg/l", "a/../../x"); });
    QTest::newRow("link to nothing") << after([](TarGzBuilder& b) { b.symlink("Pkg/l", ""); });
    // A hard link names another member by its path from the top of the archive, not from the
    // link's own folder as a symbolic link does.
    QTest::newRow("hard link outside") << after([](TarGzBuilder& b) { b.hardlink("Pkg/shadow", "../etc/shadow"); });
    QTest::newRow("hard link to an absolute path")
        << after([](TarGzBuilder& b) { b.hardlink("Pkg/shadow", "/etc/shadow"); });
    QTest::newRow("hard link to no member") << after([](TarGzBuilder& b) { b.hardlink("Pkg/h", "Pkg/missing"); });
    // Even a member that does exist is refused if it comes later; a hard link may only name one
    // that precedes it.
    QTest::newRow("hard link to a later member")
        << after([](TarGzBuilder& b) { b.hardlink("Pkg/h", "Pkg/later").file("Pkg/later", "x"); });
    QTest::newRow("character device") << after([](TarGzBuilder& b) { b.special("Pkg/mem", '3'); });
    QTest::newRow("fifo") << after([](TarGzBuilder& b) { b.special("Pkg/pipe", '6'); });
    // The name comes down to the target folder itself, which cannot be a file. As a folder member
    // the same "./" is accepted, see packageUnpacked_data.
    QTest::newRow("file named like the folder") << after([](TarGzBuilder& b) { b.file("./", "x"); });
}

void tst_UpdatePackageUnpacker::hostileMembersRefusedBeforeAnyWrite()
{
    QFETCH(QByteArray, archive);
    QTemporaryDir dir;
    // The target lies one level down in the temporary folder, and the listing below starts at the
    // upper one. A member such as "../evil" would appear beside "work" and fail the comparison.
    const QString folder = dir.filePath("work");
    QVERIFY(QDir().mkpath(folder));
    const ErrorCodeString err = UpdatePackageUnpacker::unpack(archive, folder, generous);
    QCOMPARE(err.errorCode, 4);
    QCOMPARE(err.errorString, QString("Invalid software update package contents!"));
    QCOMPARE(entriesUnder(dir.path()), QStringList{"work"});
}

void tst_UpdatePackageUnpacker::packageUnpacked_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QStringList>("entries");

    const QByteArray program = content(70000);
    // Pkg/rootfs and Pkg/rootfs/opt have no member of their own but are expected on disk, so
    // missing parents must be made.
    QTest::newRow("files and folders") << TarGzBuilder()
                                              .directory("Pkg/")
                                              .directory("Pkg/rootfs/opt/bin/")
                                              .file("Pkg/rootfs/opt/bin/Kevaru", program, 0755)
                                              .file("Pkg/update.bash", "#!/bin/bash\n", 0700)
                                              .file("Pkg/empty", QByteArray())
                                              .gz()
                                       << QStringList{"Pkg", "Pkg/empty", "Pkg/rootfs", "Pkg/rootfs/opt",
                                                      "Pkg/rootfs/opt/bin", "Pkg/rootfs/opt/bin/Kevaru",
                                                      "Pkg/update.bash"};
    QTest::newRow("members under ./, parents made as needed")
        << TarGzBuilder().directory("./").file("./Pkg//deep/x", "x").gz()
        << QStringList{"Pkg", "Pkg/deep", "Pkg/deep/x"};
    QTest::newRow("a member written twice keeps the last")
        << TarGzBuilder().file("Pkg/x", "first").file("Pkg/x", "second").gz() << QStringList{"Pkg", "Pkg/x"};
    QTest::newRow("long names, GNU") << TarGzBuilder().file("Pkg/" + QString(150, 'n'), "x").gz()
                                     << QStringList{"Pkg", "Pkg/" + QString(150, 'n')};
    QTest::newRow("long names, pax")
        << TarGzBuilder().longNames(TarGzBuilder::PaxHeader).file("Pkg/" + QString(150, 'p'), "x").gz()
        << QStringList{"Pkg", "Pkg/" + QString(150, 'p')};
    // The first gzip member holds the header and the one data block, 512 + 512 bytes, the second
    // the two zero blocks that end the tar. Only a reader that goes on after the first member sees
    // a complete archive.
    QTest::newRow("two gzip members") << TarGzBuilder::gzip(TarGzBuilder().file("Pkg/a", "a").tar().left(1024))
                                             + TarGzBuilder::gzip(QByteArray(1024, '\0'))
                                      << QStringList{"Pkg", "Pkg/a"};
}

void tst_UpdatePackageUnpacker::packageUnpacked()
{
    QFETCH(QByteArray, archive);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const ErrorCodeString err = UpdatePackageUnpacker::unpack(archive, dir.path(), generous);
    // Compares code and message at once: 0 and an empty text.
    QCOMPARE(err.toString(), QString("0: "));
    QCOMPARE(entriesUnder(dir.path()), entries);
    // The listing shows names only, so these two rows also look at contents, and the first at the
    // execute permission given by mode 0755.
    if (QTest::currentDataTag() == QByteArray("files and folders")) {
        QVERIFY(read(dir.filePath("Pkg/rootfs/opt/bin/Kevaru")) == content(70000));
        QCOMPARE(QFileInfo(dir.filePath("Pkg/rootfs/opt/bin/Kevaru")).permissions() & QFile::ExeOwner,
                 QFile::ExeOwner);
    }
    if (QTest::currentDataTag() == QByteArray("a member written twice keeps the last"))
        QCOMPARE(read(dir.filePath("Pkg/x")), QByteArray("second"));
}

// Links that lead downwards are made as links; a hard link is a copy of the
// member it names; a later file replaces a link rather than writing through.
void tst_UpdatePackageUnpacker::linksStayInside()
{
    QTemporaryDir dir;
    const QByteArray archive = TarGzBuilder()
                                   .file("Pkg/lib/libx.so.1", "library")
                                   .symlink("Pkg/lib/libx.so", "libx.so.1")
                                   .symlink("Pkg/current", "lib/./")
                                   .hardlink("Pkg/copy", "./Pkg/lib/libx.so.1")
                                   .symlink("Pkg/replaced", "lib/libx.so.1")
                                   .file("Pkg/replaced", "own content")
                                   .gz();
    QCOMPARE(UpdatePackageUnpacker::unpack(archive, dir.path(), generous).errorCode, 0);
    QCOMPARE(QFileInfo(dir.filePath("Pkg/lib/libx.so")).symLinkTarget(), dir.filePath("Pkg/lib/libx.so.1"));
    // Reads through both links: current leads to lib, and libx.so in it to libx.so.1.
    QCOMPARE(read(dir.filePath("Pkg/current/libx.so")), QByteArray("library"));
    QVERIFY(!QFileInfo(dir.filePath("Pkg/copy")).isSymLink());
    QCOMPARE(read(dir.filePath("Pkg/copy")), QByteArray("library"));
    QVERIFY(!QFileInfo(dir.filePath("Pkg/replaced")).isSymLink());
    QCOMPARE(read(dir.filePath("Pkg/replaced")), QByteArray("own content"));
    // Had "own content" been written through the replaced link, it would have ended up in this
    // file.
    QCOMPARE(read(dir.filePath("Pkg/lib/libx.so.1")), QByteArray("library"));
}

void tst_UpdatePackageUnpacker::damagedArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    const QByteArray good = TarGzBuilder().file("Pkg/a", content(5000)).gz();
    QTest::newRow("not compressed") << TarGzBuilder().file("Pkg/a", "a").tar();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("compressed data cut short") << good.left(good.size() / 2);
    // 2048 bytes are the header and 1536 of the 5000 bytes it promises. The gzip layer is whole
    // here, so the tar reader must notice.
    QTest::newRow("file data cut short")
        << TarGzBuilder::gzip(TarGzBuilder().file("Pkg/a", content(5000)).tar().left(2048));
    QTest::newRow("no end blocks") << TarGzBuilder::gzip(TarGzBuilder().file("Pkg/a", "a").tar().left(1024));
    QTest::newRow("header checksum wrong") << TarGzBuilder().raw(damagedChecksum()).gz();
    // Here the tar stream inside is complete and only the trailer disagrees, so nothing may be
    // written until the trailer has been checked.
    QTest::newRow("gzip CRC-32 wrong") << spoiledTrailer(good, 8);
    QTest::newRow("gzip length wrong") << spoiledTrailer(good, 1);
    QTest::newRow("gzip trailer cut short") << good.left(good.size() - 4);
    // After a first record, so that the sum of position and length overflows 32 bits.
    QTest::newRow("pax record length near 2^31")
        << TarGzBuilder().raw(withPax("14 path=Pkg/b\n2147483647 x=y\n")).gz();
}

void tst_UpdatePackageUnpacker::damagedArchives()
{
    QFETCH(QByteArray, archive);
    QTemporaryDir dir;
    const ErrorCodeString err = UpdatePackageUnpacker::unpack(archive, dir.path(), generous);
    QCOMPARE(err.errorCode, 103);
    QCOMPARE(err.errorString, QString("Failed to extract software update package!"));
    QCOMPARE(entriesUnder(dir.path()), QStringList());
}

void tst_UpdatePackageUnpacker::oversizedRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("bound");
    // 102400 bytes. The first file row is one byte above it. In the hard link row the contents
    // reach 81920 with the first copy and 122880 with the second, though the archive stores them
    // once. The header row states 8589934591 bytes against the 67108864 of generous.
    const qint64 small = 100 * 1024;
    // Zeros compress about a thousand to one.
    QTest::newRow("file past the bound")
        << TarGzBuilder().file("Pkg/a", "a").file("Pkg/zeros", QByteArray(int(small) + 1, '\0')).gz() << small;
    QTest::newRow("zeros after the end marker")
        << TarGzBuilder::gzip(TarGzBuilder().file("Pkg/a", "a").tar() + QByteArray(int(small), '\0')) << small;
    QTest::newRow("hard links copy past the bound") << TarGzBuilder()
                                                           .file("Pkg/a", QByteArray(40 * 1024, 'x'))
                                                           .hardlink("Pkg/b", "Pkg/a")
                                                           .hardlink("Pkg/c", "Pkg/b")
                                                           .gz()
                                                    << small;
    // The header states far more than the stream holds: refused at the header.
    QTest::newRow("size in the header") << TarGzBuilder().raw(TarGzBuilder::header("Pkg/a", '0', 077777777777, 0644)).gz()
                                        << generous;
    // The largest qint64: adding anything to it overflows, so a check that first adds and then
    // compares could take it for small.
    QTest::newRow("pax size of 2^63 - 1")
        << TarGzBuilder().raw(withPax("28 size=9223372036854775807\n")).gz() << generous;
}

void tst_UpdatePackageUnpacker::oversizedRefusedBeforeAnyWrite()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, bound);
    QTemporaryDir dir;
    const ErrorCodeString err = UpdatePackageUnpacker::unpack(archive, dir.path(), bound);
    QCOMPARE(err.errorCode, 103);
    QCOMPARE(err.errorString, QString("Failed to extract software update package!"));
    QCOMPARE(entriesUnder(dir.path()), QStringList());
}

// The bound counts every byte of the tar stream, end blocks included.
void tst_UpdatePackageUnpacker::boundIsTheTarStream()
{
    const TarGzBuilder builder = TarGzBuilder().file("Pkg/a", content(5000));
    // More than the 5000 bytes of the file: 512 for the header, 5120 for the padded data, and the
    // end blocks. A bound equal to this size is still accepted, one byte less is not.
    const qint64 streamSize = builder.tar().size();
    QTemporaryDir fits;
    QCOMPARE(UpdatePackageUnpacker::unpack(builder.gz(), fits.path(), streamSize).errorCode, 0);
    QCOMPARE(read(fits.filePath("Pkg/a")), content(5000));
    QTemporaryDir over;
    QCOMPARE(UpdatePackageUnpacker::unpack(builder.gz(), over.path(), streamSize - 1).errorCode, 103);
    QCOMPARE(entriesUnder(over.path()), QStringList());
}

ORVANE_TEST_GUILESS_MAIN(tst_UpdatePackageUnpacker)
#include "tst_UpdatePackageUnpacker.moc"
