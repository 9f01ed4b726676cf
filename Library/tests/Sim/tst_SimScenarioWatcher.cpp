#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimScenarioWatcher.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A unit whose whole site is one number in a JSON file.
class NumberUnit : public I_SimulatedUnit
{
public:
    ErrorCodeString start() override { return ErrorCodeString(); }
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override
    {
        *changed = false;
        ++reads;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return ErrorCodeString(ERR_FILE_OPEN, path);
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        if (!json.value("volts").isDouble()) {
            ++failures;
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("\"volts\" is not a number"));
        }
        *changed = json.value("volts").toDouble() != volts;
        volts = json.value("volts").toDouble();
        return ErrorCodeString();
    }
    double lineFrequency() const override { return 60; }
    void attachCore(ThreadedWorker*) override {}

    double volts = 120;
    int reads = 0;
    int failures = 0;
};

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// As editors and the end-to-end checks write it: aside, then renamed over.
void replaceFile(const QString& path, const QByteArray& content)
{
    writeFile(path + ".new", content);
    QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
}
}

// A scenario file of 120 V under a watch.
struct Watched
{
    Watched() : path(dir.filePath("scenario.json"))
    {
        writeFile(path, R"({"volts": 120})");
        watcher = std::make_unique<SimScenarioWatcher>(path, &unit);
    }

    QTemporaryDir dir;
    QString path;
    NumberUnit unit;
    std::unique_ptr<SimScenarioWatcher> watcher;
};

class tst_SimScenarioWatcher : public QObject
{
    Q_OBJECT

private slots:
    void followsEditsAndRenames();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
};

void tst_SimScenarioWatcher::followsEditsAndRenames()
{
    Watched file;
    QSignalSpy changed(file.watcher.get(), &SimScenarioWatcher::scenarioChanged);

    writeFile(file.path, R"({"volts": 230})");
    QVERIFY(changed.wait(5000));
    QCOMPARE(file.unit.volts, 230.0);

    // The renamed-over file is a new one: it is followed too, and so are the
    // edits after it.
    replaceFile(file.path, R"({"volts": 240})");
    QTRY_COMPARE(file.unit.volts, 240.0);
    writeFile(file.path, R"({"volts": 100})");
    QTRY_COMPARE(file.unit.volts, 100.0);
    QCOMPARE(changed.count(), 3);

    // Removed, the site stays; written anew, it is followed again.
    QVERIFY(QFile::remove(file.path));
    writeFile(file.path, R"({"volts": 50})");
    QTRY_COMPARE(file.unit.volts, 50.0);
    writeFile(file.path, R"({"volts": 60})");
    QTRY_COMPARE(file.unit.volts, 60.0);

    // Another file in the folder reads the scenario again, but the same site
    // is no change.
    const int count = changed.count();
    const int reads = file.unit.reads;
    writeFile(file.dir.filePath("other.txt"), "x");
    QTRY_VERIFY(file.unit.reads > reads);
    QCOMPARE(changed.count(), count);
}

void tst_SimScenarioWatcher::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("half written") << QByteArray(R"({"vol)");
    QTest::newRow("wrong type") << QByteArray(R"({"volts": "high"})");
}

void tst_SimScenarioWatcher::unreadableFileChangesNothing()
{
    QFETCH(QByteArray, content);
    Watched file;
    QSignalSpy changed(file.watcher.get(), &SimScenarioWatcher::scenarioChanged);

    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Scenario not changed: %1 4: \"volts\" is not a number").arg(file.path)));
    replaceFile(file.path, content);
    QTRY_VERIFY(file.unit.failures > 0);
    QCOMPARE(file.unit.volts, 120.0);
    QCOMPARE(changed.count(), 0);

    // The next good file is taken: the failure left the watch in place.
    replaceFile(file.path, R"({"volts": 230})");
    QVERIFY(changed.wait(5000));
    QCOMPARE(file.unit.volts, 230.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimScenarioWatcher)
#include "tst_SimScenarioWatcher.moc"
