#include "helpers/JsonRecordedConnection.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TarGzBuilder.h"
#include "helpers/UpdateSigningKeys.h"

#include <QDirIterator>
#include <QTest>

#include <functional>
#include <memory>

namespace {
const QString dataFolder = "/home/root/TestUnit";

QByteArray package(const QString& name = "Pkg", const QString& program = "TestUnit")
{
    return TarGzBuilder()
        .directory(name + "/")
        .file(name + "/rootfs/opt/bin/" + program, QByteArray(3000, 'b'), 0755)
        .file(name + "/update.bash", "#!/bin/bash\ncp rootfs/opt/bin/* /opt/bin/\nreboot\n", 0644)
        .gz();
}

// One chunk request of an update; keys in `changes` replace or (when null)
// remove the usual ones.
QJsonObject chunk(const QByteArray& archive, int n, int total, const QJsonObject& changes = QJsonObject())
{
    const int size = (archive.size() + total - 1) / total;
    QJsonObject request{{"command", "elevated"},
                        {"type", "softwareUpdate"},
                        {"packageName", "Pkg"},
                        {"compression", "tar.gz"},
                        {"newSoftwareName", "TestUnit"},
                        {"signature", QString::fromLatin1(UpdateSigningKeys::sign(archive).toBase64())},
                        {"data", QString::fromLatin1(archive.mid((n - 1) * size, size).toBase64())},
                        {"chunkNumber", n},
                        {"totalChunks", total}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            request.remove(it.key());
        else
            request.insert(it.key(), it.value());
    }
    return request;
}

QStringList entriesUnder(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next().mid(folder.size());
    entries.sort();
    return entries;
}
}

class tst_JsonSoftwareUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void installed_data();
    void installed();
    void refused_data();
    void refused();
    void refusedOnEveryChunkWhileBusy();

private:
    std::unique_ptr<ScratchRoot> root;
    // The update script is started through the runner: here it is recorded.
    std::unique_ptr<JsonRecordedConnection> c;
};

void tst_JsonSoftwareUpdate::init()
{
    root = std::make_unique<ScratchRoot>();
    root->makeDir(dataFolder);
    QVERIFY(UpdateSigningKeys::writeKey(root->path("/home/root/update-signing.pem")));
    c = std::make_unique<JsonRecordedConnection>(dataFolder + "/TestUnit.db", true);
}

void tst_JsonSoftwareUpdate::cleanup()
{
    c.reset();
    root.reset();
}

void tst_JsonSoftwareUpdate::installed_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<QJsonObject>("changes");
    QTest::newRow("the running software, one chunk") << package() << 1 << QJsonObject();
    QTest::newRow("the running software, three chunks") << package() << 3 << QJsonObject();
    QTest::newRow("in place of the old name")
        << package("Pkg", "NewUnit") << 2
        << QJsonObject{{"newSoftwareName", "NewUnit"}, {"oldSoftwareName", "TestUnit"}};
}

// The verified package is unpacked in a private folder of the program's data
// folder, in place of any earlier one, and its script is started after the
// reply has gone.
void tst_JsonSoftwareUpdate::installed()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, chunks);
    QFETCH(QJsonObject, changes);
    root->writeFile(dataFolder + "/SoftwareUpdate-old1/Pkg/update.bash", "stale");

    for (int n = 1; n <= chunks; ++n) {
        const QJsonObject reply = c->peer.request(chunk(archive, n, chunks, changes));
        QCOMPARE(reply.value("errorString").toString(), QString());
        QCOMPARE(replyCode(reply), 0);
        QCOMPARE(c->platform.runner().calls().size(), n == chunks ? 1 : 0);
    }

    const QStringList work = QDir(root->path(dataFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(work.size(), 1);
    QVERIFY(work.first().startsWith("SoftwareUpdate-"));
    QVERIFY(work.first() != "SoftwareUpdate-old1");
    const QString folder = root->path(dataFolder + '/' + work.first());
    // Private: no access for group or others.
    QCOMPARE(int(QFileInfo(folder).permissions() & 0x0077), 0);
    const QString script = folder + "/Pkg/update.bash";
    QVERIFY(QFileInfo(script).permissions().testFlag(QFile::ExeOwner));

    const SimCommandCall call = c->platform.runner().calls().value(0);
    QCOMPARE(call.program, QString("bash"));
    QCOMPARE(call.arguments, QStringList{script});
    QVERIFY(call.detached);
}

void tst_JsonSoftwareUpdate::refused_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QByteArray good = package();
    const QString invalid = "Invalid software update package contents!";
    auto signedBy = [](const QByteArray& archive, const QByteArray& key) {
        return QJsonObject{{"signature", QString::fromLatin1(UpdateSigningKeys::sign(archive, key).toBase64())}};
    };

    QTest::newRow("compression zip") << chunk(good, 1, 1, {{"compression", "zip"}}) << 304
                                     << "Unsupported compression typezip";
    QTest::newRow("both names differ")
        << chunk(good, 1, 1, {{"newSoftwareName", "Other"}, {"oldSoftwareName", "Another"}}) << 4
        << "oldSoftwareName is invalid";
    QTest::newRow("new name differs, no old name") << chunk(good, 1, 1, {{"newSoftwareName", "Other"}}) << 305
                                                   << "Missing field: \"oldSoftwareName\"";
    QTest::newRow("no signature") << chunk(good, 1, 1, {{"signature", QJsonValue::Null}}) << 305
                                  << "Missing field: \"signature\"";
    QTest::newRow("no package name") << chunk(good, 1, 1, {{"packageName", QJsonValue::Null}}) << 305
                                     << "Missing field: \"packageName\"";
    QTest::newRow("signed with another key") << chunk(good, 1, 1, signedBy(good, UpdateSigningKeys::otherPrivate))
                                             << 4 << invalid;
    QTest::newRow("signature of other bytes")
        << chunk(good, 1, 1, signedBy(package("Pkg", "Else"), UpdateSigningKeys::ed25519Private)) << 4 << invalid;
    QTest::newRow("signature in no Base64") << chunk(good, 1, 1, {{"signature", "%%%%"}}) << 4 << invalid;
    QTest::newRow("package name with a separator")
        << chunk(package("../Pkg"), 1, 1, {{"packageName", "../Pkg"}}) << 4 << invalid;
    QTest::newRow("package name of the parent") << chunk(good, 1, 1, {{"packageName", ".."}}) << 4 << invalid;
    QTest::newRow("software name with a path")
        << chunk(package("Pkg", "../../../bin/sh"), 1, 1,
                 {{"newSoftwareName", "../../../bin/sh"}, {"oldSoftwareName", "TestUnit"}})
        << 4 << invalid;
    const QByteArray noScript = TarGzBuilder().file("Pkg/rootfs/opt/bin/TestUnit", "program").gz();
    QTest::newRow("no update script") << chunk(noScript, 1, 1) << 4
                                      << "Failed to find update script in software update package!";
    const QByteArray noProgram = TarGzBuilder().file("Pkg/update.bash", "#!/bin/bash\n").gz();
    QTest::newRow("no program") << chunk(noProgram, 1, 1) << 4 << invalid;
    const QByteArray otherFolder = package("Other");
    QTest::newRow("unpacks under another name") << chunk(otherFolder, 1, 1) << 4 << invalid;
    const QByteArray escaping = TarGzBuilder()
                                    .file("Pkg/rootfs/opt/bin/TestUnit", "program")
                                    .file("Pkg/update.bash", "#!/bin/bash\n")
                                    .symlink("Pkg/etc", "/etc")
                                    .gz();
    QTest::newRow("member leaving the folder") << chunk(escaping, 1, 1) << 4 << invalid;
    const QByteArray damaged = TarGzBuilder::gzip(TarGzBuilder().file("Pkg/update.bash", "x").tar().left(700));
    QTest::newRow("damaged archive") << chunk(damaged, 1, 1) << 103 << "Failed to extract software update package!";
}

// Whatever is wrong, the reply says so, nothing is left on the unit and
// nothing runs.
void tst_JsonSoftwareUpdate::refused()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    const QStringList before = entriesUnder(root->path("/"));
    const QJsonObject reply = c->peer.request(request);
    QCOMPARE(reply.value("errorString").toString(), message);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(entriesUnder(root->path("/")), before);
    QCOMPARE(c->platform.runner().calls().size(), 0);
}

void tst_JsonSoftwareUpdate::refusedOnEveryChunkWhileBusy()
{
    const QByteArray archive = package();
    const QString busy = "Cannot software update while unit is busy";
    c->unit().idle = false;
    QCOMPARE(c->peer.request(chunk(archive, 1, 2)).value("errorString").toString(), busy);
    c->unit().idle = true;
    QCOMPARE(replyCode(c->peer.request(chunk(archive, 1, 2))), 0);
    c->unit().idle = false;
    const QJsonObject refused = c->peer.request(chunk(archive, 2, 2));
    QCOMPARE(replyCode(refused), 6);
    QCOMPARE(refused.value("errorString").toString(), busy);
    QCOMPARE(c->platform.runner().calls().size(), 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonSoftwareUpdate)
#include "tst_JsonSoftwareUpdate.moc"
