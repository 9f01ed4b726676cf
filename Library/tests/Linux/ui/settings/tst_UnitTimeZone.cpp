/*
 * Checks how the unit's time zone name is read from its zone file and how a Windows zone name is
 * turned into the one sent. A scratch root takes the place of the unit's file system, so each read
 * sees just what the test has written.
 */
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/ui/settings/UnitTimeZone.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// The zone the general options pages show comes from the unit's zone file
// under the root; what the core is sent comes from the list's name.
class tst_UnitTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readWithoutFile();
    void linuxZone_data();
    void linuxZone();
};

void tst_UnitTimeZone::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("zone");
    QTest::newRow("with newline") << QByteArray("Europe/Paris\n") << "Europe/Paris";
    QTest::newRow("padded") << QByteArray("  Asia/Tokyo \r\n") << "Asia/Tokyo";
    // The length is passed because the literal would otherwise end at its zero byte: 15 characters
    // of name, the zero and 7 of garbage make 23.
    QTest::newRow("zero byte ends it") << QByteArray("America/Toronto\0garbage", 23) << "America/Toronto";
    // A file that exists but is empty gives an empty name; the fallback is for a missing file.
    QTest::newRow("empty file") << QByteArray() << "";
    // Reading all of it would leave "Europe/Paris" after the blanks, since trimming works only at
    // the ends.
    QTest::newRow("only the start of a large file")
        << QByteArray("UTC") + QByteArray(100000, ' ') + QByteArray("Europe/Paris") << "UTC";
}

void tst_UnitTimeZone::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, zone);
    ScratchRoot root;
    root.writeFile(QStringLiteral("/etc/timezone"), file);
    QCOMPARE(UnitTimeZone::read(QStringLiteral("fallback")), zone);
}

void tst_UnitTimeZone::readWithoutFile()
{
    ScratchRoot root;
    QCOMPARE(UnitTimeZone::read(QStringLiteral("UTC")), QStringLiteral("UTC"));
}

void tst_UnitTimeZone::linuxZone_data()
{
    QTest::addColumn<QString>("windowsZone");
    QTest::addColumn<QString>("sent");
    QTest::newRow("a listed zone") << TimeZone::getWindowsTimeZone(QStringLiteral("Europe/London")) << "Europe/London";
    QTest::newRow("a name the list has not") << "Nowhere Standard Time" << "UTC";
}

void tst_UnitTimeZone::linuxZone()
{
    QFETCH(QString, windowsZone);
    QFETCH(QString, sent);
    QCOMPARE(UnitTimeZone::linuxZone(windowsZone, QStringLiteral("UTC")), sent);
}

ORVANE_TEST_MAIN(tst_UnitTimeZone)
#include "tst_UnitTimeZone.moc"
