/*
 * Checks that text written through the file class is on disk when the call returns, and that text
 * the system refuses is kept and written in order later. Failures are provoked with a device that
 * is always full and with a file size limit that can be lifted in mid-test. The tests share one
 * path in one temporary folder, so they open it with Truncate, and they read the result through a
 * second, independent file handle.
 */
#include "Common/drivers/QFileFlush.h"
#include "helpers/TestRegistry.h"
#include "helpers/FileSizeLimit.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A size limit is reported as a general write error, unlike the full device, which gives
// ResourceError. The modifier is added to Qt's own error number.
const qint32 tooLarge = ERR_QFILE_MODIFIER + QFileDevice::WriteError;
}

class tst_QFileFlush : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }
    void writes();
    void fullDevice();
    void pendingUntilAccepted_data();
    void pendingUntilAccepted();
    void closing_data();
    void closing();

private:
    QString path() const { return dir.filePath("out.txt"); }
    QTemporaryDir dir;
};

void tst_QFileFlush::writes()
{
    QFileFlush file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.writeAndFlush(QString::fromUtf8("Zähler\n")), ErrorCodeString());
    // On disk at once, before any close.
    QCOMPARE(contents(path()), QString::fromUtf8("Zähler\n").toUtf8());
    // The second text follows the first directly: no line feed is added and nothing is written
    // twice.
    QCOMPARE(file.writeAndFlush("more"), ErrorCodeString());
    QCOMPARE(contents(path()), QString::fromUtf8("Zähler\nmore").toUtf8());
}

void tst_QFileFlush::fullDevice()
{
    // Linux device that opens normally but fails writes with "no space left".
    QFileFlush file("/dev/full");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second attempt must report the same error again, with the first text still waiting.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ErrorCodeString result = file.writeAndFlush("data");
        QCOMPARE(result.errorCode, qint32(ERR_QFILE_MODIFIER + QFileDevice::ResourceError));
        QCOMPARE(result.errorString, QString("No space left on device"));
    }
}

void tst_QFileFlush::pendingUntilAccepted_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("refused twice, then accepted") << 0 << QStringList{"one", "two"} << QByteArray("onetwoend");
    // The first 10 characters fit and "ABCDEF" stays pending. Only that rest may go out later, or
    // the digits would appear twice.
    QTest::newRow("partial write not repeated") << 10 << QStringList{"0123456789ABCDEF"}
                                                << QByteArray("0123456789ABCDEFend");
    // "abcd" fits and "ef" is left over; "gh" then has to queue up behind it.
    QTest::newRow("partial, then refused") << 4 << QStringList{"abcdef", "gh"} << QByteArray("abcdefghend");
}

void tst_QFileFlush::pendingUntilAccepted()
{
    QFETCH(int, limit);
    QFETCH(QStringList, refused);
    QFETCH(QByteArray, written);

    QFileFlush file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FileSizeLimit medium(static_cast<rlim_t>(limit));
    // Each refused text reports an error to its caller, yet none of them is lost: the call after
    // the limit is lifted writes them all ahead of its own text.
    for (const QString& text : refused) {
        const ErrorCodeString result = file.writeAndFlush(text);
        QCOMPARE(result.errorCode, tooLarge);
        QCOMPARE(result.errorString, QString("File too large"));
    }
    medium.lift();
    QCOMPARE(file.writeAndFlush("end"), ErrorCodeString());
    QCOMPARE(contents(path()), written);
}

void tst_QFileFlush::closing_data()
{
    QTest::addColumn<bool>("byDestructor");
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("close writes pending") << false << true << QByteArray("pending");
    QTest::newRow("close drops what still fails") << false << false << QByteArray();
    QTest::newRow("destructor writes pending") << true << true << QByteArray("pending");
    QTest::newRow("destructor drops what still fails") << true << false << QByteArray();
}

void tst_QFileFlush::closing()
{
    QFETCH(bool, byDestructor);
    QFETCH(bool, recovered);
    QFETCH(QByteArray, written);

    {
        // Declared before the file, so it outlives it: in the rows without recovery the limit
        // still holds when the destructor makes its last attempt.
        FileSizeLimit medium(0);
        QScopedPointer<QFileFlush> file(new QFileFlush(path()));
        QVERIFY(file->open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file->writeAndFlush("pending").errorCode, tooLarge);
        if (recovered)
            medium.lift();
        if (byDestructor) {
            // Destroys the object without a close() call, so the destructor alone has to deal with
            // the pending text.
            file.reset();
        } else {
            file->close();
            QVERIFY(!file->isOpen());
            // Nothing of the dropped text comes back with later writes.
            medium.lift();
            // Append keeps what close() wrote, so the file ends as "pending+" after a recovery and
            // as "+" when the text was dropped.
            QVERIFY(file->open(QIODevice::WriteOnly | QIODevice::Append));
            QCOMPARE(file->writeAndFlush("+"), ErrorCodeString());
            written += '+';
        }
    }
    QCOMPARE(contents(path()), written);
}

ORVANE_TEST_GUILESS_MAIN(tst_QFileFlush)
#include "tst_QFileFlush.moc"
