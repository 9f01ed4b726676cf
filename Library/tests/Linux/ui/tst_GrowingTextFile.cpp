/*
 * Replays series of changes to a file and checks what a reader reports after each: nothing new,
 * text to append, or a whole new text. The reader is kept through a series because it judges each
 * state against the one before. A second string is built from its updates alone and must equal a
 * full read of the file at each step.
 */
#include "Linux/ui/diagnostics/GrowingTextFile.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr qint64 limit = 4096;

using Change = GrowingTextFile::Change;

// One step on the file: "a:<bytes>" appends, "w:<bytes>" writes it anew in
// place, "n:<bytes>" puts a new file in its place, "d" deletes it, "-" leaves
// it; then a refresh. Bytes are given as C escapes ("\xc3").
void apply(const QString& path, const QByteArray& step)
{
    const char op = step.front();
    const QByteArray bytes = step.mid(2);
    if (op == 'd' || op == 'n')
        QFile::remove(path);
    if (op == 'd' || op == '-')
        return;
    QFile file(path);
    // ReadWrite doesn't truncate, so "w" overwrites the same file from its start. For "n" the old
    // file is already gone and a new one is created.
    QVERIFY(file.open(op == 'a' ? QIODevice::Append : QIODevice::ReadWrite));
    file.write(bytes);
}

QByteArray changeName(Change change)
{
    return change == Change::None ? "none" : change == Change::Appended ? "appended" : "replaced";
}
} // namespace

class tst_GrowingTextFile : public QObject
{
    Q_OBJECT

private slots:
    // The text built from the refreshes is the file's text after each of
    // them, and a file that only grew is read only where it grew.
    void followsTheFile_data()
    {
        QTest::addColumn<QList<QByteArray>>("steps");
        QTest::addColumn<QByteArray>("changes");
        const auto steps = [](std::initializer_list<QByteArray> list) { return QList<QByteArray>(list); };
        QTest::newRow("lines appended") << steps({"a:one\n", "a:two\n", "-", "a:three\n"})
                                        << QByteArray("replaced appended none appended");
        QTest::newRow("a line written in two") << steps({"a:one\n", "a:tw", "a:o\n"})
                                               << QByteArray("replaced appended appended");
        // The bytes c3 and a9 form one UTF-8 character. While it is incomplete, and when it is
        // completed, the text is given anew; appending resumes with the next line.
        QTest::newRow("a character split") << steps({"a:caf", "a:\xc3", "a:\xa9\n", "a:ok\n"})
                                           << QByteArray("replaced replaced replaced appended");
        QTest::newRow("crlf and tabs") << steps({"a:a\r\n", "a:\tb\r\n"}) << QByteArray("replaced appended");
        // Once a zero byte is in the file, even plain growth gives the whole text again.
        QTest::newRow("a zero byte") << steps({"a:one\n", QByteArray("a:two\0three\n", 13), "a:four\n"})
                                     << QByteArray("replaced replaced replaced");
        QTest::newRow("shortened") << steps({"a:one two\n", "n:one\n", "a:x\n"})
                                   << QByteArray("replaced replaced appended");
        QTest::newRow("rewritten in place, longer") << steps({"a:aaaa\n", "w:bbbbbbbbbb\n"})
                                                    << QByteArray("replaced replaced");
        // Both versions have 5 bytes, so the size alone can't reveal the change.
        QTest::newRow("same size, new bytes") << steps({"a:aaaa\n", "w:bbbb\n"}) << QByteArray("replaced replaced");
        QTest::newRow("replaced by a longer file") << steps({"a:one\n", "n:uno\ntwo\n"})
                                                   << QByteArray("replaced replaced");
        // The deletion counts as one replacement, by an empty text; the second "d" finds nothing
        // changed.
        QTest::newRow("deleted and back") << steps({"a:one\n", "d", "d", "a:two\n"})
                                          << QByteArray("replaced replaced none replaced");
        QTest::newRow("never there") << steps({"d", "-"}) << QByteArray("replaced none");
        // 4092 bytes plus 9 make 4101, over the limit of 4096. From there on each growth replaces
        // the text.
        QTest::newRow("past the bound") << steps({"a:" + QByteArray(limit - 4, 'x'), "a:yyyyyyyy\n", "a:z\n"})
                                        << QByteArray("replaced replaced replaced");
    }

    void followsTheFile()
    {
        QFETCH(QList<QByteArray>, steps);
        QFETCH(QByteArray, changes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Log.log"));
        GrowingTextFile file(limit);
        QString shown;
        QList<QByteArray> seen;
        for (const QByteArray& step : steps) {
            apply(path, step);
            const GrowingTextFile::Update update = file.refresh(path);
            if (update.change == Change::Replaced)
                shown = update.text;
            else if (update.change == Change::Appended)
                shown += update.text;
            // With None the shown text stays as it is and must still match the file.
            seen << changeName(update.change);
            QCOMPARE(shown, LogFolderFiles::readText(path, limit));
        }
        QCOMPARE(seen.join(' '), changes);
    }
};

ORVANE_TEST_MAIN(tst_GrowingTextFile)
#include "tst_GrowingTextFile.moc"
