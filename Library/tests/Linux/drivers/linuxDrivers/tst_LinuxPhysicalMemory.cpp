/*
 * Writes through LinuxPhysicalMemory and compares with the bytes that then stand in the backing
 * file, read separately by fileBytes(). A new zero-filled file for each test makes bytes that
 * should stay untouched easy to check. The object opens the device in its constructor, so the file
 * has to be in place, or removed, before that.
 */
#include "Linux/drivers/linuxDrivers/LinuxPhysicalMemory.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScratchRoot.h"

#include <QTest>
#include <cstring>

#include <memory>

namespace {
// Must reach past the highest address used, 0x2FFF: touching a mapped page beyond the end of the
// file would kill the process with SIGBUS.
constexpr qint64 kFakeMemorySize = 64 * 1024;
}

// The real "/dev/mem" code, run against a plain file standing in for it
// under the scratch root: the page arithmetic of word access and mapping.
class tst_LinuxPhysicalMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { root.reset(); }
    void wordsLandAtTheirOffset_data();
    void wordsLandAtTheirOffset();
    void misalignedWordIsRefused();
    void mapStartsAtTheAskedAddress();
    void missingDeviceOpensNothing();

private:
    QByteArray fileBytes(qint64 offset, int length) const;

    std::unique_ptr<ScratchRoot> root;
};

void tst_LinuxPhysicalMemory::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/dev/mem", QByteArray());
    QFile file(root->path("/dev/mem"));
    // Growing the empty file fills it with zeros, which the checks for untouched bytes rely on.
    QVERIFY(file.resize(kFakeMemorySize));
}

QByteArray tst_LinuxPhysicalMemory::fileBytes(qint64 offset, int length) const
{
    return root->readFile("/dev/mem").mid(int(offset), length);
}

void tst_LinuxPhysicalMemory::wordsLandAtTheirOffset_data()
{
    QTest::addColumn<quint32>("address");
    QTest::newRow("first word") << 0x0u;
    QTest::newRow("inside the second page") << 0x1004u;
    // With 4 KiB pages, 0x2FFC plus 4 bytes ends exactly at 0x3000, so the word still fits in one
    // page.
    QTest::newRow("last word of a page") << 0x2FFCu;
}

void tst_LinuxPhysicalMemory::wordsLandAtTheirOffset()
{
    QFETCH(quint32, address);
    LinuxPhysicalMemory memory;
    QVERIFY(memory.isOpen());
    QVERIFY(memory.writeWord(address, 0xDEADBEEF));
    // Little-endian order: the lowest byte, 0xEF, comes first.
    QCOMPARE(fileBytes(address, 4), QByteArray("\xEF\xBE\xAD\xDE"));
    quint32 value = 0;
    QVERIFY(memory.readWord(address, value));
    QCOMPARE(value, 0xDEADBEEFu);
}

void tst_LinuxPhysicalMemory::misalignedWordIsRefused()
{
    LinuxPhysicalMemory memory;
    // A refused read has to leave the caller's variable alone, so it starts at a value the file
    // does not hold.
    quint32 value = 7;
    QVERIFY(!memory.writeWord(0x1002, 0xFFFFFFFF));
    QVERIFY(!memory.readWord(0x1002, value));
    QCOMPARE(value, 7u);
    // Eight bytes cover both aligned words that an access at 0x1002 would straddle.
    QCOMPARE(fileBytes(0x1000, 8), QByteArray(8, '\0'));
}

void tst_LinuxPhysicalMemory::mapStartsAtTheAskedAddress()
{
    LinuxPhysicalMemory memory;
    {
        // mmap takes only page-aligned offsets, so the mapping has to begin at 0x2000 and the
        // pointer sit 0x10 further on. The inner scope ends the window before the file is read.
        const auto window = memory.map(0x2010, 16);
        QVERIFY(window);
        QCOMPARE(window->size(), 16u);
        std::memcpy(window->data(), "0123456789abcdef", 16);
    }
    QCOMPARE(fileBytes(0x2010, 16), QByteArray("0123456789abcdef"));
    // Text found here would mean that data() pointed at the start of the page.
    QCOMPARE(fileBytes(0x2000, 16), QByteArray(16, '\0'));
}

void tst_LinuxPhysicalMemory::missingDeviceOpensNothing()
{
    QFile::remove(root->path("/dev/mem"));
    LinuxPhysicalMemory memory;
    QVERIFY(!memory.isOpen());
    quint32 value = 0;
    QVERIFY(!memory.readWord(0, value));
    QVERIFY(!memory.writeWord(0, 1));
    QVERIFY(!memory.map(0, 16));
}

ORVANE_TEST_GUILESS_MAIN(tst_LinuxPhysicalMemory)
#include "tst_LinuxPhysicalMemory.moc"
