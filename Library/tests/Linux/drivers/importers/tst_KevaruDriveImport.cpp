/*
 * Runs the import from a drive once per table row and checks the outcome, the returned error, the
 * log on the drive and the message. init() lays out a scratch file tree with a seeded database and
 * an empty drive folder, and the row decides whether a CSV file is added. Success is wider than
 * "imported": a file with no stations also returns no error.
 */
#include "Linux/drivers/importers/KevaruDriveImport.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/DbTestFiles.h"
#include "helpers/ScratchRoot.h"

#include <QDir>
#include <QTest>

#include <memory>

// The import from a USB drive under the scratch root: the CSV file is copied
// into a private folder, and failures leave their log on the drive.
class tst_KevaruDriveImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();

private:
    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
};

void tst_KevaruDriveImport::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = PlatformSelector::select(true);
    root->makeDir(QStringLiteral("/home/root/Kevaru"));
    // A fresh copy for each row, so stations saved by one row cannot affect the next.
    DbTestFiles::seedCopy(root->path(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    root->makeDir(QStringLiteral("/media/sda1"));
}

void tst_KevaruDriveImport::cleanup()
{
    // The reverse of init(): the platform is let go while the scratch tree still exists.
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_KevaruDriveImport::outcomes_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("logged");

    const QByteArray header = "siteId,siteService,siteName,meterSerialNumber,meterForm,meterKt,ctASerial,ctBSerial,ctCSerial\n";
    // The quoted service name contains a comma; split without regard to quotes, the row would have
    // ten fields instead of nine.
    QTest::newRow("imported") << header + "S1,\"4-Wire, Wye\",North,M1,9S,0.6,A1,B1,C1\n" << int(KevaruDriveImport::Imported)
                              << QString();
    QTest::newRow("header only") << header << int(KevaruDriveImport::NothingToImport) << QString();
    // Two fields where the header names nine.
    QTest::newRow("short row") << header + "S1,North\n" << int(KevaruDriveImport::ParseFailed)
                               << "CSV file does not match expected format.";
    // Nine fields, so it parses, but the meter serial number is empty and saving fails. Stations
    // are counted from 1, without the header.
    QTest::newRow("invalid station") << header + "S1,\"4-Wire, Wye\",North,,9S,0.6,A1,B1,C1\n"
                                     << int(KevaruDriveImport::SaveFailed) << "Error on station #1 with id \"S1\"";
    // Empty content means that no file is written at all, so this table cannot describe a file
    // that exists but is empty.
    QTest::newRow("no file") << QByteArray() << int(KevaruDriveImport::NoFile) << QString();
}

void tst_KevaruDriveImport::outcomes()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, outcome);
    QFETCH(QString, logged);
    if (!csv.isEmpty())
        root->writeFile(QStringLiteral("/media/sda1/SitesToImport.csv"), csv);
    KevaruDriveImport import;
    // Takes just the device name; the drive is expected under /media.
    const ErrorCodeString result = import.run(QStringLiteral("sda1"));
    QCOMPARE(int(import.outcome()), outcome);
    QCOMPARE(result.errorCode == ERR_NONE, outcome == KevaruDriveImport::Imported
                                               || outcome == KevaruDriveImport::NothingToImport);
    const QByteArray log = root->readFile(QStringLiteral("/media/sda1/importErrorLog.txt"));
    // Rows without an expected text rely on this check, since the contains() below is true for an
    // empty string.
    QCOMPARE(log.isEmpty(), logged.isEmpty());
    QVERIFY2(QString::fromUtf8(log).contains(logged), log.constData());
    // Nothing stays in /tmp: the copy lived in a private folder.
    QCOMPARE(QDir(root->path(QStringLiteral("/tmp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // There has to be a message for the user after success as well as after failure.
    QVERIFY(!import.message().isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruDriveImport)
#include "tst_KevaruDriveImport.moc"
