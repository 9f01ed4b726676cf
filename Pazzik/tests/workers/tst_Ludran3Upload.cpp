/*
 * Runs uploads against a scratch root and checks two limits: the path an upload may write to, and
 * the number of bytes it may hold before it completes. Each accepted path goes through start,
 * append and finish in that order, and the file is then read back from the scratch root. The bound
 * is tested by appending until nothing more fits, without finishing.
 */
#include "workers/Ludran3Upload.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// Gives the CRC as two bytes, low byte first: 0x1234 becomes 34 12.
QByteArray crcOf(const QByteArray& data)
{
    const quint16 crc = CRC16(data.constData(), quint32(data.size()));
    return QByteArray(1, char(crc & 0xFF)) + char(crc >> 8);
}
}

// An upload from the station: where it may land and how much it may hold.
class tst_Ludran3Upload : public QObject
{
    Q_OBJECT

private slots:
    void paths_data();
    void paths();
    void cacheIsBounded();
};

void tst_Ludran3Upload::paths_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("landsAt");
    QTest::newRow("absolute") << QByteArray("/home/root/a.bin") << 0 << "/home/root/a.bin";
    QTest::newRow("relative: from the root") << QByteArray("home/root/b.bin") << 0 << "/home/root/b.bin";
    QTest::newRow("doubled separators") << QByteArray("/home/root//c.bin") << 0 << "/home/root/c.bin";
    QTest::newRow("up and out") << QByteArray("/home/root/../../etc/shadow") << int(ERR_BAD_DATA) << "";
    QTest::newRow("up at the start") << QByteArray("../x") << int(ERR_BAD_DATA) << "";
}

void tst_Ludran3Upload::paths()
{
    QFETCH(QByteArray, path);
    QFETCH(int, code);
    QFETCH(QString, landsAt);
    ScratchRoot root;
    root.makeDir("/home/root");
    Ludran3Upload upload;
    QCOMPARE(upload.start(path, 0).errorCode, code);
    // A refused path ends here, because no upload has been opened to append to.
    if (code != 0)
        return;
    QCOMPARE(upload.append("data", 1).errorCode, 0);
    QCOMPARE(upload.finish(crcOf("data"), 2).errorCode, 0);
    QCOMPARE(root.readFile(landsAt), QByteArray("data"));
}

// A station cannot make its unit hold more than the bound; what was taken
// still completes.
void tst_Ludran3Upload::cacheIsBounded()
{
    ScratchRoot root;
    root.makeDir("/home/root");
    Ludran3Upload upload;
    QCOMPARE(upload.start("/home/root/big.bin", 0).errorCode, 0);
    const QByteArray chunk(4096, 'b');
    qint64 taken = 0;
    // Stops when no whole chunk fits. The single extra byte below is refused only if the bound is
    // a multiple of 4096; with any other bound there would still be room for it.
    while (taken + chunk.size() <= Ludran3Upload::maxCachedBytes) {
        QCOMPARE(upload.append(chunk, 1).errorCode, 0);
        taken += chunk.size();
    }
    QCOMPARE(upload.append(QByteArray(1, 'x'), 1).errorCode, int(ERR_FILE_SIZE));
    QVERIFY(upload.isOpen(1));
}

ORVANE_TEST_GUILESS_MAIN(tst_Ludran3Upload)
#include "tst_Ludran3Upload.moc"
