/*
 * Runs the reading, merging, backing up and saving of the console's settings files inside a
 * scratch root. A typical case writes raw text to the real path names, calls YarloSettingsFiles
 * and compares both the returned object and the bytes left on disk. Those bytes matter because
 * reading can itself rewrite a file: an old layout is brought up to date, while a current or
 * unreadable file must stay as it was.
 */
#include "drivers/YarloSettingsFiles.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/FileSizeLimit.h"
#include "helpers/ScratchRoot.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// These are the absolute paths used on the console; ScratchRoot resolves them below its own
// directory.
const QString config = QStringLiteral("/home/root/Yarlo/config.json");
const QString serials = QStringLiteral("/home/root/Yarlo/serials.json");
const QString prefs = QStringLiteral("/home/root/Yarlo/userPref.json");

QJsonObject jsonOf(const ScratchRoot& root, const QString& path)
{
    // Missing or malformed text gives an empty object, so a later value lookup fails its
    // comparison instead of crashing.
    return QJsonDocument::fromJson(root.readFile(path)).object();
}
}

// The console's settings files as the core reads and writes them.
class tst_YarloSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The factory is created once and serves all cases, so calls recorded by an earlier case
        // must be dropped here.
        sim->simRunner().clearCalls();
        PlatformFactory::set(sim);
    }
    void cleanup() { PlatformFactory::set(nullptr); }
    void oldLayoutIsMergedBackedUpAndRewritten();
    void unreadableFilesGiveTheDefaults_data();
    void unreadableFilesGiveTheDefaults();
    void oldPreferencesAreRewrittenCurrentOnesLeftAlone();
    void failedSaveKeepsTheOldFile();

private:
    std::shared_ptr<SimPlatformFactory> sim = std::make_shared<SimPlatformFactory>();
};

void tst_YarloSettingsFiles::oldLayoutIsMergedBackedUpAndRewritten()
{
    ScratchRoot root;
    const QByteArray oldConfig = R"({"hwRev": "B"})";
    const QByteArray oldSerials = R"({"mainBoardSerialNum": "12345-67-0001", "frontEndSerialNum2": "12345-67-890"})";
    root.writeFile(config, oldConfig);
    root.writeFile(serials, oldSerials);
    // Starts false, so the check below proves that the call set it.
    bool merged = false;
    const YarloConfig read = YarloSettingsFiles::readConfigFile(&merged);
    QVERIFY(merged);
    QCOMPARE(read.mainBoardSN.toString(), QStringLiteral("12345-67-0001"));
    // The short last group is padded to four digits, 890 becoming 0890, and the 2 at the end of
    // the key selects index 2.
    QCOMPARE(read.frontEndSN[2].toString(), QStringLiteral("12345-67-0890"));
    // The copies are compared with the original bytes, so a backup taken after the rewrite would
    // fail.
    QCOMPARE(root.readFile("/home/root/Yarlo/old/config.json"), oldConfig);
    QCOMPARE(root.readFile("/home/root/Yarlo/old/serials.json"), oldSerials);
    const QJsonObject rewritten = jsonOf(root, config);
    QCOMPARE(rewritten.value("rev").toString(), QStringLiteral("2.0.0r"));
    // Parsing the rewritten file again must give the same configuration, so the rewrite lost
    // nothing that the comparison covers.
    QCOMPARE(YarloConfig(rewritten), read);
    // Merging again (the old file is still there until the start deletes it)
    // replaces the copies.
    QVERIFY(YarloSettingsFiles::backupOldYarloConfigFiles());
    QVERIFY(YarloSettingsFiles::hasReadableSerialsFile());
    QCOMPARE(YarloSettingsFiles::removeSerialsFile().errorCode, 0);
    QVERIFY(!root.exists(serials));
}

void tst_YarloSettingsFiles::unreadableFilesGiveTheDefaults_data()
{
    // An empty text means that the file is not created at all.
    QTest::addColumn<QByteArray>("configText");
    QTest::addColumn<QByteArray>("serialsText");
    QTest::newRow("no file") << QByteArray() << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"rev\": ") << QByteArray();
    QTest::newRow("empty object") << QByteArray("{}") << QByteArray();
    // The main file is readable here, but the serials are an array and not an object; the result
    // is then the full defaults, not a partly filled configuration.
    QTest::newRow("serials that do not join") << QByteArray("{\"hwRev\": \"B\"}") << QByteArray("[1, 2]");
}

void tst_YarloSettingsFiles::unreadableFilesGiveTheDefaults()
{
    QFETCH(QByteArray, configText);
    QFETCH(QByteArray, serialsText);
    ScratchRoot root;
    if (!configText.isEmpty())
        root.writeFile(config, configText);
    if (!serialsText.isEmpty())
        root.writeFile(serials, serialsText);
    // Starts true, so the call has to clear it and cannot just leave it untouched.
    bool merged = true;
    QCOMPARE(YarloSettingsFiles::readConfigFile(&merged), YarloConfig());
    QVERIFY(!merged);
    // Nothing is rewritten from a file that could not be read.
    QCOMPARE(root.readFile(config), configText);
}

void tst_YarloSettingsFiles::oldPreferencesAreRewrittenCurrentOnesLeftAlone()
{
    ScratchRoot root;
    // There is no "rev" entry, which marks the old layout; reading alone must add it to the file
    // while keeping the stored values.
    root.writeFile(prefs, R"({"mType": 2, "holdAndMeasureSeconds": 5})");
    const YarloPreferences old = YarloSettingsFiles::readPrefsFile();
    QCOMPARE(old.mType, YarloPreferences::Minutes);
    QCOMPARE(old.holdAndMeasureSeconds, 5);
    QCOMPARE(jsonOf(root, prefs).value("rev").toString(), QStringLiteral("2.0.0r"));

    // Just two entries are given, so a rewrite that filled in the other preferences, or only
    // changed the spacing, would break the byte comparison below.
    const QByteArray current = R"({"rev": "2.0.0r", "userName": "OTHER"})";
    root.writeFile(prefs, current);
    QCOMPARE(YarloSettingsFiles::readPrefsFile().userName, QStringLiteral("OTHER"));
    QCOMPARE(root.readFile(prefs), current);
}

void tst_YarloSettingsFiles::failedSaveKeepsTheOldFile()
{
    ScratchRoot root;
    YarloPreferences before;
    before.userName = QStringLiteral("BEFORE");
    // A complete save comes first, so there is an earlier file that the failing one could damage.
    QCOMPARE(YarloSettingsFiles::savePrefs(before).errorCode, 0);
    const QByteArray saved = root.readFile(prefs);
    YarloPreferences after = before;
    after.userName = QStringLiteral("AFTER");
    {
        // The limit of 16 bytes is smaller than the preferences text, so writing fails partway.
        // The inner block lifts it again before the checks that follow.
        FileSizeLimit full(16);
        QCOMPARE(YarloSettingsFiles::savePrefs(after),
                 ErrorCodeString(ERR_FILE_IO, "Failed to write to /home/root//Yarlo//userPref.json"));
    }
    QCOMPARE(root.readFile(prefs), saved);
    // The directory must hold nothing else, so a failed save may not leave a partial or temporary
    // file behind.
    QCOMPARE(QDir(root.path("/home/root/Yarlo")).entryList(QDir::Files), QStringList{"userPref.json"});
    // Each good save is flushed with "sync".
    int syncs = 0;
    for (const SimCommandCall& call : sim->simRunner().calls())
        syncs += call.program == QLatin1String("sync");
    // Two saves were tried and one succeeded, so a count of 1 shows that the failed save did not
    // reach the flush.
    QCOMPARE(syncs, 1);
}

ORVANE_TEST_MAIN(tst_YarloSettingsFiles)
#include "tst_YarloSettingsFiles.moc"
