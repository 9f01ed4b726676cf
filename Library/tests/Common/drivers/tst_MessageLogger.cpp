/*
 * Runs the message logger against temporary folders and checks the names, sizes and text of the
 * files it leaves. Messages go in through Qt's own logging calls, so a test sets the logger up
 * first, then logs, then reads the folder back. A fresh pair of folders is made for each test
 * function and data row: one for the log files, one for the captured standard output. The logger
 * is reached through static calls and keeps its state between tests, so it is closed after each of
 * them.
 */
#include "Common/drivers/MessageLogger.h"
#include "helpers/TestRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qint32 MiB = 1048576;
// Time stamp used in log file names, down to the millisecond. It has no anchors, so tests can put
// a prefix and a suffix around it.
const QString stampPattern = QStringLiteral("\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_\\d{3}");
// Matches exactly the 24 characters of the time column: 10 for the date, a space, 12 for the time
// and the closing space.
const QRegularExpression lineTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} $"));

// Sends standard output to a file for a while, so the echo can be compared
// with the log file (and a 1 MiB line does not flood the test output).
class StdoutCapture
{
public:
    explicit StdoutCapture(const QString& path) : path(path)
    {
        // Text buffered before the capture belongs to the real output; without this flush it would
        // end up in the file.
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Descriptor 1 now refers to the file by itself, so the extra descriptor can be closed at
        // once.
        dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutCapture() { finish(); }
    // Restores standard output and returns what was captured. A second call, such as the one from
    // the destructor, finds saved at -1, skips the restoring and only reads the file again.
    QByteArray finish()
    {
        if (saved >= 0) {
            // Must come before the descriptor is switched back, or captured text still in the
            // buffer would go to the real output.
            std::fflush(stdout);
            dup2(saved, STDOUT_FILENO);
            ::close(saved);
            saved = -1;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QString path;
    int saved = -1;
};

// Logs one message from a thread of the given name and returns once that thread has ended, so the
// references captured by the lambda stay valid.
void logFromThread(const QString& threadName, QtMsgType type, const QString& message)
{
    QThread thread;
    thread.setObjectName(threadName);
    // With no receiver object the lambda runs in the thread that emits the signal, which is the
    // new one. That is what puts threadName in the logged line.
    QObject::connect(&thread, &QThread::started, [&] {
        qt_message_output(type, QMessageLogContext(), message);
        QThread::currentThread()->quit();
    });
    thread.start();
    thread.wait();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The time column varies: check its form, then blank it out for comparison.
QString withoutTime(QString line)
{
    // A bad line comes back marked instead of blanked, so the caller's comparison fails and shows
    // the text. The severity takes characters 0 to 8 and the time 9 to 32, hence the minimum of
    // 33.
    if (line.size() < 33 || !lineTime.match(line.mid(9, 24)).hasMatch())
        return QStringLiteral("bad time column: ") + line;
    return line.replace(9, 24, QStringLiteral("<time> "));
}

// Creates a file of the given size whose modification time lies hoursAgo in the past, which gives
// the cleaning a definite age order.
void makeOldFile(const QString& path, qint64 size, int hoursAgo)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(size); // sparse: costs no disk space
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime);
}
}

class tst_MessageLogger : public QObject
{
    Q_OBJECT

private slots:
    // This name appears in the thread column of messages logged directly by the tests, and the
    // expected lines rely on it.
    void initTestCase() { QThread::currentThread()->setObjectName("LogMain"); }
    void init();
    void cleanup();
    void firstFile();
    void lineFormat_data();
    void lineFormat();
    void rotation_data();
    void rotation();
    void cleaningAtSetup_data();
    void cleaningAtSetup();
    void cleaningKeepsCurrentFile();

private:
    QStringList logFiles() const { return QDir(logs->path()).entryList(QDir::Files, QDir::Name); }
    QString logPath(const QString& name) const { return logs->path() + '/' + name; }

    QScopedPointer<QTemporaryDir> logs;
    QScopedPointer<QTemporaryDir> scratch;
};

void tst_MessageLogger::init()
{
    logs.reset(new QTemporaryDir);
    scratch.reset(new QTemporaryDir);
    QVERIFY(logs->isValid() && scratch->isValid());
}

// Runs before the next init() replaces the temporary folder, which deletes the old one together
// with its log file.
void tst_MessageLogger::cleanup()
{
    MessageLogger::closeLogFiles();
}

void tst_MessageLogger::firstFile()
{
    // Neither "home" nor "logs" exists yet, so setup has to create the whole path.
    const QString folder = logs->path() + "/home/logs";
    MessageLogger::SetupLogFiles(folder, MiB, 20 * MiB);
    QVERIFY(QRegularExpression('^' + stampPattern + '$').match(MessageLogger::getDateTimeUsed()).hasMatch());
    QCOMPARE(MessageLogger::getDir().absolutePath(), folder);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Log_" + MessageLogger::getDateTimeUsed() + ".log"});
}

void tst_MessageLogger::lineFormat_data()
{
    QTest::addColumn<QString>("threadName");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // Width of the columns before the message: 9 for the severity, 24 for the time, 17 for the
    // padded thread name and 2 for the colon and space. Continuation lines are indented by as
    // much.
    const QString indent(52, ' ');
    QTest::newRow("debug") << "Worker" << int(QtDebugMsg) << "plain"
                           << "Debug    <time> Worker           : plain";
    QTest::newRow("info") << "Worker" << int(QtInfoMsg) << "void f() \"quoted\""
                          << "Info     <time> Worker           : void f() \"quoted\"";
    QTest::newRow("warning") << "Worker" << int(QtWarningMsg) << "w" << "Warning  <time> Worker           : w";
    QTest::newRow("critical") << "Worker" << int(QtCriticalMsg) << "c" << "Critical <time> Worker           : c";
    QTest::newRow("unnamed thread") << "" << int(QtInfoMsg) << "m" << "Info     <time>                  : m";
    QTest::newRow("continuation lines") << "Worker" << int(QtInfoMsg) << "first\r\nsecond\r\n\r\nlast"
                                        << "Info     <time> Worker           : first\n" + indent + "second\n"
                                               + indent + "\n" + indent + "last";
    // The name has 21 characters, more than the 16 that are padded, so it pushes the message to
    // the right instead of being cut.
    QTest::newRow("long thread name kept whole") << "AVeryLongThreadName21" << int(QtInfoMsg) << "m"
                                                 << "Info     <time> AVeryLongThreadName21 : m";
    // The umlaut takes two bytes in UTF-8, so the name counts as 7 and gets one space less than
    // "Worker" does.
    QTest::newRow("padded in bytes") << QString::fromUtf8("Zähler") << int(QtInfoMsg) << "m"
                                     << QString::fromUtf8("Info     <time> Zähler          : m");
}

void tst_MessageLogger::lineFormat()
{
    QFETCH(QString, threadName);
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);

    MessageLogger::SetupLogFiles(logs->path(), MiB, 20 * MiB);
    StdoutCapture out(scratch->filePath("stdout"));
    logFromThread(threadName, QtMsgType(type), message);
    const QByteArray echoed = out.finish();

    const QByteArray written = readFile(logPath(logFiles().value(0)));
    // The whole log file equals the echo, although the capture started after setup: setup itself
    // wrote nothing to the log here.
    QCOMPARE(echoed, written);
    QVERIFY(written.endsWith('\n'));
    QCOMPARE(withoutTime(QString::fromUtf8(written.chopped(1))), expected);
}

void tst_MessageLogger::rotation_data()
{
    QTest::addColumn<qint32>("limit");
    QTest::newRow("1 MiB") << MiB;
    QTest::newRow("small limit") << 300;
}

// A file may reach its limit exactly; the message that crosses it is still written whole, and the
// one after it lands in a new file. With a limit of 300 the first message has 247 characters, and
// 52 + 247 + 1 = 300.
void tst_MessageLogger::rotation()
{
    QFETCH(qint32, limit);
    MessageLogger::SetupLogFiles(logs->path(), limit, 20 * MiB);
    const QString first = "Log_" + MessageLogger::getDateTimeUsed() + ".log";
    StdoutCapture out(scratch->filePath("stdout"));

    // 52 characters of columns before the message, one line feed after it.
    qInfo("%s", QByteArray(limit - 53, 'x').constData());
    QCOMPARE(logFiles(), QStringList{first});
    QCOMPARE(QFileInfo(logPath(first)).size(), qint64(limit));

    qInfo("crossing");
    qInfo("next");
    out.finish();

    const QStringList files = logFiles();
    QCOMPARE(files.size(), 2);
    // Later files of a run start with "Log-" and sort before the first one, "Log_", because '-'
    // precedes '_' in character order.
    QCOMPARE(files.at(1), first);
    QVERIFY2(QRegularExpression("^Log-" + stampPattern + "\\.log$").match(files.at(0)).hasMatch(),
             qPrintable(files.at(0)));
    QVERIFY(readFile(logPath(first)).endsWith(" : crossing\n"));
    // The crossing line adds 52 columns, 8 letters and a line feed, 61 bytes in all.
    QCOMPARE(QFileInfo(logPath(first)).size(), qint64(limit) + 61);

    const QStringList lines = QString::fromUtf8(readFile(logPath(files.at(0)))).split('\n');
    // The notice, the message and the empty piece after the last line feed.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(QRegularExpression("^Info     \\d{4}-\\d\\d-\\d\\d_\\d\\d:\\d\\d:\\d\\d\\.\\d{3} LogMain          : "
                                "Old log file was too large\\. Created new log file$")
                 .match(lines.at(0))
                 .hasMatch(),
             qPrintable(lines.at(0)));
    QCOMPARE(withoutTime(lines.at(1)), QString("Info     <time> LogMain          : next"));
}

void tst_MessageLogger::cleaningAtSetup_data()
{
    QTest::addColumn<QStringList>("oldFiles"); // oldest first, 8 MiB each
    QTest::addColumn<QStringList>("removed");

    // Two files make 16 MiB, under the 20 MiB passed to setup.
    QTest::newRow("within the limit") << QStringList{"Log_a.log", "Log-b.log"} << QStringList{};
    // 24 MiB is too much; removing the oldest leaves 16. The text file goes first, so age decides
    // and not the name.
    QTest::newRow("oldest first, any name") << QStringList{"notes.txt", "Log_a.log", "Log-b.log"}
                                            << QStringList{"notes.txt"};
    // 32 MiB needs two removals: 24 is still over the limit, 16 is not.
    QTest::newRow("until within the limit") << QStringList{"Log-d.log", "Log_c.log", "a.log", "b.log"}
                                             << QStringList{"Log-d.log", "Log_c.log"};
    // The three other files make 24 MiB, so one removal is enough. Were the archive counted, 32
    // MiB would call for two.
    QTest::newRow("database archives neither pruned nor counted")
        << QStringList{"archiveDb-1700000000000.db", "Log-d.log", "Log_c.log", "a.log"} << QStringList{"Log-d.log"};
}

void tst_MessageLogger::cleaningAtSetup()
{
    QFETCH(QStringList, oldFiles);
    QFETCH(QStringList, removed);
    // The first name gets the greatest age: three files are 3, 2 and 1 hours old.
    for (int i = 0; i < oldFiles.size(); ++i)
        makeOldFile(logPath(oldFiles.at(i)), 8 * MiB, oldFiles.size() - i);

    // The capture starts before setup here because setup itself logs the removals.
    StdoutCapture out(scratch->filePath("stdout"));
    MessageLogger::SetupLogFiles(logs->path(), MiB, 20 * MiB);
    out.finish();

    const QString current = "Log_" + MessageLogger::getDateTimeUsed() + ".log";
    QStringList expected = oldFiles;
    for (const QString& name : removed)
        expected.removeOne(name);
    expected << current;
    expected.sort();
    QCOMPARE(logFiles(), expected);

    // The log must hold one notice for each removed file, oldest first, and nothing else.
    QStringList notices;
    for (const QString& name : removed)
        notices << "Info     <time> LogMain          : static void MessageLogger::cleanLogDir() Removed old log file: \""
                       + logPath(name) + '"';
    QStringList lines = QString::fromUtf8(readFile(logPath(current))).split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = withoutTime(line);
    QCOMPARE(lines, notices);
}

// The total limit of 50 bytes is smaller than what the current file holds, since the "after" line
// alone takes 58. Cleaning must still leave that file in place.
void tst_MessageLogger::cleaningKeepsCurrentFile()
{
    makeOldFile(logPath("old.log"), 10, 1);
    MessageLogger::SetupLogFiles(logs->path(), 200, 50);
    StdoutCapture out(scratch->filePath("stdout"));
    // 160 characters make a line of 213 bytes, over the file limit of 200, so the next message
    // starts a new file.
    qInfo("%s", QByteArray(160, 'x').constData());
    qInfo("after");
    out.finish();

    const QStringList files = logFiles();
    QCOMPARE(files.size(), 1);
    // Both old.log and the first "Log_" file are gone; the survivor is the one opened by the
    // rotation.
    QVERIFY(files.first().startsWith("Log-"));
    QVERIFY(readFile(logPath(files.first())).endsWith(" : after\n"));
}

ORVANE_TEST_GUILESS_MAIN(tst_MessageLogger)
#include "tst_MessageLogger.moc"
