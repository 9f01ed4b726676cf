#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "workers/PowerLineTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

// The power-line tools unpacked at start: tar runs on a private folder and
// only what it unpacked, with its status 0, becomes "/tmp/plc".
class tst_PowerLineTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unpack_data();
    void unpack();

private:
    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    QString archive;
};

void tst_PowerLineTools::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    archive = root->path("/archive.tar.gz");
    root->writeFile("/archive.tar.gz", "stand-in archive");
}

void tst_PowerLineTools::cleanup()
{
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_PowerLineTools::unpack_data()
{
    QTest::addColumn<int>("tarStatus");
    QTest::addColumn<bool>("staleFolder");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("toolInPlace");
    QTest::newRow("unpacked") << 0 << false << 0 << true;
    QTest::newRow("a folder left by someone else is replaced") << 0 << true << 0 << true;
    QTest::newRow("tar fails") << 2 << false << int(ERR_FILE_IO) << false;
    QTest::newRow("tar fails, the old folder is gone all the same") << 2 << true << int(ERR_FILE_IO) << false;
}

void tst_PowerLineTools::unpack()
{
    QFETCH(int, tarStatus);
    QFETCH(bool, staleFolder);
    QFETCH(int, code);
    QFETCH(bool, toolInPlace);
    if (staleFolder) {
        root->writeFile("/tmp/plc/plctool", "planted");
        root->writeFile("/tmp/plc.tar.gz", "old copy");
    }
    QStringList arguments;
    platform->simRunner().script(QStringLiteral("tar"), [&](const QStringList& args) {
        arguments = args;
        // What tar does: the archive's folder under the one named by -C.
        if (tarStatus == 0 && args.size() == 4)
            root->writeFile(args.at(3).mid(root->path("").size()) + "/plc/plctool", "tool");
        return CommandResult{tarStatus, QByteArray()};
    });

    const ErrorCodeString result = PowerLineTools::unpack(archive);
    QCOMPARE(int(result.errorCode), code);

    QCOMPARE(arguments.size(), 4);
    QCOMPARE(arguments.at(0), QStringLiteral("-xzf"));
    QCOMPARE(arguments.at(2), QStringLiteral("-C"));
    // The private folder: made for this run, gone after it.
    QVERIFY(arguments.at(3).startsWith(root->path("/tmp/plc-")));
    QVERIFY(!QFileInfo::exists(arguments.at(3)));
    QVERIFY(!root->exists("/tmp/plc.tar.gz"));
    QCOMPARE(root->readFile("/tmp/plc/plctool"), toolInPlace ? QByteArray("tool") : QByteArray());
    if (toolInPlace) {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(root->path("/tmp/plc")).permissions() & others, QFile::Permissions());
    }
}

ORVANE_TEST_MAIN(tst_PowerLineTools)
#include "tst_PowerLineTools.moc"
