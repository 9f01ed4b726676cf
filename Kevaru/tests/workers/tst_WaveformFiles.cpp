/*
 * Feeds waveform files to WaveformFolder and the WaveformFile parsers and checks both the answers
 * and what is left on disk. A folder test first makes a ScratchRoot, then resolves folderPath,
 * lets installDefaults() prepare the folder, and only then saves and reads. The text checks are
 * compared with regular expressions over generated strings, the CSV parsers with values worked out
 * by hand. Two tests start a WfgRig to see the folder made at start-up and the answers return to
 * the thread that asked.
 */
#include "helpers/FileFailures.h"
#include "helpers/TestRegistry.h"
#include "helpers/WfgRig.h"

#include "Linux/workers/WaveformFile.h"
#include "Linux/workers/WaveformFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>


namespace {
const QString folderPath = QStringLiteral("/home/root//Kevaru//special_waves/");

// Item i comes from number(i), counted from 0, and the separator stands between items but not
// after the last: three items that print i give "0,1,2".
QByteArray numbers(int count, const std::function<QByteArray(int)>& number, const QByteArray& separator = ",")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i ? separator : QByteArray()) + number(i);
    return text;
}

// Every string over the alphabet up to the given length.
void allStrings(const QByteArray& alphabet, int maxLength, const std::function<void(const QByteArray&)>& visit)
{
    // One buffer serves the whole depth-first walk, so visit must not keep a reference to it. The
    // empty text comes first. Four characters up to length 9 give 349,525 texts and seven up to
    // length 6 give 137,257; one more step in length multiplies the work by about the alphabet's
    // size.
    QByteArray text;
    std::function<void()> grow = [&] {
        visit(text);
        if (text.size() == maxLength)
            return;
        for (char c : alphabet) {
            text.append(c);
            grow();
            text.chop(1);
        }
    };
    grow();
}
}

// A peer asks the engine to store a file and waits for the answer.
class Requester : public QObject
{
    Q_OBJECT
signals:
    void save(const QString& fileName, const QByteArray& data, const eLambda& answer);
};

class tst_WaveformFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows for a test by the _data suffix, so the two names have to change
    // together.
    void storedOrRefused_data();
    void storedOrRefused();
    void formatsAreThePatterns_data();
    void formatsAreThePatterns();
    void namesStayInsideTheFolder_data();
    void namesStayInsideTheFolder();
    void failedWriteKeepsTheOldFile();
    void parsing();
    void defaultFiles();
    void engineAnswersFromTheFileThread();
};

void tst_WaveformFiles::storedOrRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("refusal");

    // Runs 0.5, 1.5 up to 511.5 and starts over, so the data varies and the first row fails on its
    // length alone: 1023 is one short of two cycles of 512.
    const auto rising = [](int i) { return QByteArray::number(i % 512) + ".5"; };
    QTest::newRow("1023 numbers") << "a.wave" << numbers(1023, rising)
                                  << "There must be a multiple of 512 data points (512 data points per cycle)";
    QTest::newRow("512 equal numbers") << "a.wave" << numbers(512, [](int) { return QByteArray("7"); })
                                       << "Can't have a waveform of all 0's";
    QTest::newRow("harmonic of amplitude 0") << "a.harm" << QByteArray("1,0,90") << "Can't have a harmonic of all 0's";
    // The bytes of the row above pass under this ending: the file name decides which checks apply.
    QTest::newRow("same line as Fourier coefficients") << "a.fourier" << QByteArray("1,0,90") << "";
    QTest::newRow("minus sign") << "a.wave" << QByteArray("-1,2") << "File contatins illegal characters. Only numbers allowed";
    QTest::newRow("other name") << "a.txt" << numbers(512, rising) << "File name must end in .wave, .harm or .fourier";
    // The explicit length keeps the NUL and the two bytes behind it; without it the array would
    // hold just "1,2".
    QTest::newRow("NUL byte") << "a.wave" << QByteArray("1,2\0,3", 6) << "File contains non-ascii characters";
    QTest::newRow("UTF-8 letter") << "a.wave" << QByteArray("1,2,\xc3\xa9") << "File contains non-ascii characters";
    QTest::newRow("nothing") << "a.wave" << QByteArray() << "File contatins illegal characters. Only numbers allowed";
    QTest::newRow("a line feed only") << "a.wave" << QByteArray("\n") << "Empty waveform";
    QTest::newRow("two commas") << "a.wave" << QByteArray("1,,2") << "Format Error";
    // One blank may follow a number and one may precede the next, so two in a row still fit the
    // format and the third breaks it.
    QTest::newRow("three blanks") << "a.wave" << QByteArray("1   2") << "Format Error";
    QTest::newRow("two fields") << "a.harm" << QByteArray("1,2\n") << "Format Error";
    QTest::newRow("blanks, tabs, CR LF")
        << "points.wave" << numbers(512, [](int i) { return QByteArray(i % 3 ? " " : "\t") + QByteArray::number(i % 61) + "."; }, ", \t\r\n")
        << "";
    // The harmonic pattern in formatsAreThePatterns has no place for a blank or a CR, yet save()
    // has to accept them here, and the stored file must still contain them.
    QTest::newRow("harmonics with blanks and CR LF") << "distorted.harm" << QByteArray(" 1, 100, 0\r\n3,20.5,180\r\n\r\n")
                                                     << "";
    // The pattern lets groups run on without a line break.
    QTest::newRow("groups run together") << "run.fourier" << QByteArray("1,2,34,5,6") << "";
}

// An accepted file is stored byte for byte; a refused one not at all.
void tst_WaveformFiles::storedOrRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, refusal);
    ScratchRoot root;
    const WaveformFolder folder(RootPath::resolve(folderPath));
    folder.installDefaults();
    const ErrorCodeString result = folder.save(name, data);
    if (!refusal.isEmpty()) {
        QCOMPARE(result, ErrorCodeString(ERR_BAD_DATA, refusal));
        QVERIFY(!root.exists(folderPath + name));
        return;
    }
    QCOMPARE(result, ErrorCodeString());
    // cmp reads both files from disk, which keeps this check independent of folder.read(). It
    // exits with 0 only for identical content, so a missing file fails as well.
    root.writeFile("/sent", data);
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {root.path("/sent"), root.path(folderPath + name)}), 0);
    QCOMPARE(folder.read(name), data);
}

void tst_WaveformFiles::formatsAreThePatterns_data()
{
    QTest::addColumn<bool>("harmonic");
    QTest::newRow("point list") << false;
    QTest::newRow("harmonics") << true;
}

// The automata accept exactly what the formats' patterns match, on every
// short text over the characters that matter and on longer random ones.
void tst_WaveformFiles::formatsAreThePatterns()
{
    QFETCH(bool, harmonic);
    // In PCRE, $ also matches just before a final line feed. So "1,1,1\n\n" matches the harmonic
    // pattern although a group takes only one line feed, and a lone "\n" matches the point pattern
    // with no group at all. The automata have to agree in these cases too.
    const QRegularExpression pattern(harmonic ? QStringLiteral("^(\\d+\\.?\\d*,\\d+\\.?\\d*,\\d+\\.?\\d*\\n?)+$")
                                              : QStringLiteral("^( ?\\t?\\d+\\.?\\d*,? ?\\t?\\r?\\n?)*$"));
    const auto automaton = harmonic ? &WaveformFile::isHarmonicText : &WaveformFile::isPointListText;
    int accepted = 0;
    int checked = 0;
    QString firstMismatch;
    const auto compare = [&](const QByteArray& text) {
        const bool expected = pattern.match(QString::fromLatin1(text)).hasMatch();
        if (automaton(text) != expected && firstMismatch.isEmpty())
            firstMismatch = QString::fromLatin1(text.toPercentEncoding()) + (expected ? " matches" : " does not match");
        accepted += expected;
        ++checked;
    };
    // The shortest text with two harmonic groups, "1,1,11,1,1", has 10 characters, one more than
    // this run reaches. The piece "1,2,3" below lets the random texts get there.
    allStrings(harmonic ? QByteArray("1.,\n") : QByteArray("1., \t\r\n"), harmonic ? 9 : 6, compare);
    const QList<QByteArray> pieces = harmonic ? QList<QByteArray>{"1", "23", ".", "4.5", ",", "\n", "1,2,3"}
                                              : QList<QByteArray>{"1", "23", ".", "4.5", ",", " ", "\t", "\r\n", "\n"};
    QRandomGenerator random(29);
    for (int n = 0; n < 5000; ++n) {
        QByteArray text;
        // The upper bound is exclusive: a text has 4 to 13 pieces.
        for (int k = random.bounded(4, 14); k > 0; --k)
            text += pieces.at(random.bounded(pieces.size()));
        compare(text);
    }
    QVERIFY2(firstMismatch.isEmpty(), qPrintable(firstMismatch));
    // Agreement would show little if nearly every text were refused by both sides, so a minimum of
    // matching texts is required.
    QVERIFY2(accepted > 100, qPrintable(QStringLiteral("%1 of %2").arg(accepted).arg(checked)));
}

void tst_WaveformFiles::namesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../outside.wave";
    QTest::newRow("subfolder") << "sub/inside.wave";
    QTest::newRow("absolute") << "/home/root/outside.wave";
    QTest::newRow("link out of the folder") << "link.wave";
    QTest::newRow("backslash") << "sub\\inside.wave";
}

void tst_WaveformFiles::namesStayInsideTheFolder()
{
    QFETCH(QString, name);
    ScratchRoot root;
    const WaveformFolder folder(RootPath::resolve(folderPath));
    folder.installDefaults();
    root.makeDir(folderPath + "sub");
    root.writeFile("/home/root/outside.wave", "kept");
    // The target of "../outside.wave"; the file above is the target of the absolute name and of
    // the link. Both exist with known content, so overwriting one would change the snapshot.
    root.writeFile("/home/root/Kevaru/outside.wave", "kept");
    QFile::link(root.path("/home/root/outside.wave"), root.path(folderPath + "link.wave"));
    const QMap<QString, QByteArray> before = root.snapshot();

    const QByteArray data = numbers(512, [](int i) { return QByteArray::number(i); });
    QCOMPARE(folder.save(name, data), ErrorCodeString(ERR_FILE_OPEN, "Failed to create file"));
    QCOMPARE(root.snapshot(), before);
    QVERIFY(folder.read(name).isEmpty());
}

// A write that cannot finish is reported, and the file stays as it was,
// with no temporary file left beside it.
void tst_WaveformFiles::failedWriteKeepsTheOldFile()
{
    ScratchRoot root;
    const WaveformFolder folder(RootPath::resolve(folderPath));
    folder.installDefaults();
    // 512 digits and 511 commas make 1023 bytes, which becomes the size limit below; the
    // replacement needs 7081.
    const QByteArray old = numbers(512, [](int i) { return QByteArray::number(i % 7); });
    QCOMPARE(folder.save("kept.wave", old), ErrorCodeString());
    const QByteArray longer = numbers(1024, [](int i) { return QByteArray::number(i) + ".25"; });
    {
        FileSizeLimit limit(rlim_t(old.size()));
        QCOMPARE(folder.save("kept.wave", longer), ErrorCodeString(ERR_FILE_IO, "Failed to write file"));
    }
    QCOMPARE(folder.read("kept.wave"), old);
    QCOMPARE(QDir(root.path(folderPath)).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.wave"});
}

void tst_WaveformFiles::parsing()
{
    // "1 2" gives 12 because blanks inside a number are dropped. The empty field between two
    // commas gives no point, "x" gives 0, and nothing behind the NUL shows up.
    QCOMPARE(WaveformFile::csvToDataPoints("1 2,\t3.5\r\n\n,.25,,x\0 9"), (QVector<double>{12, 3.5, 0.25, 0}));
    // Only 3 and 2 survive, the latter with its missing phase taken as 0. Number 51 is past the
    // last index, 1.5 leaves harmonic 1 at zero, and harmonic 0 stays zero although the text sets
    // it.
    const MetHarmonics harm = WaveformFile::csvToHarmonics("0,5,5\n51,1,1\n 3 ,2.5,90\r\n\r\n1.5,7,7\n2,4");
    for (int n = 0; n <= 50; ++n) {
        const Complex expected = n == 3 ? Complex(2.5, 90) : n == 2 ? Complex(4, 0) : Complex();
        QCOMPARE(harm[n], expected);
    }
}

// The program's default files replace stored ones that differ and leave the
// others; the field tester has none, and only the folder is made.
void tst_WaveformFiles::defaultFiles()
{
    ScratchRoot root;
    root.writeFile("/defaults/new.harm", "1,1,0");
    root.writeFile("/defaults/changed.harm", "1,2,0");
    root.writeFile("/defaults/same.harm", "1,3,0");
    root.writeFile(folderPath + "changed.harm", "1,9,0");
    root.writeFile(folderPath + "same.harm", "1,3,0");
    root.writeFile(folderPath + "own.harm", "1,4,0");
    const WaveformFolder folder(RootPath::resolve(folderPath));
    folder.installDefaults(root.path("/defaults"));
    QCOMPARE(folder.read("new.harm"), QByteArray("1,1,0"));
    QCOMPARE(folder.read("changed.harm"), QByteArray("1,2,0"));
    QCOMPARE(folder.read("same.harm"), QByteArray("1,3,0"));
    QCOMPARE(folder.read("own.harm"), QByteArray("1,4,0"));

    WfgRig rig;
    QVERIFY(QFileInfo(rig.unit.root.path(folderPath)).isDir());
    QVERIFY(QDir(rig.unit.root.path(folderPath)).isEmpty());
}

// The engine hands the file to its file thread and the answer reaches the
// requester's thread.
void tst_WaveformFiles::engineAnswersFromTheFileThread()
{
    WfgRig rig;
    Requester requester;
    QObject::connect(&requester, &Requester::save, rig.wfg, &I_WfgEngine::saveWaveformFile);
    QVector<ErrorCodeString> answers;
    QThread* answeredIn = nullptr;
    // Runs in the test's own thread, as answeredIn confirms, so it can change these locals without
    // a lock. QTRY_COMPARE below keeps the event loop going so that the answers can arrive.
    const eLambda answer = [&](const ErrorCodeString& e) {
        answers << e;
        answeredIn = QThread::currentThread();
    };
    emit requester.save("a.fourier", "1,0,90", answer);
    emit requester.save("a.harm", "1,0,90", answer);
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(0), ErrorCodeString());
    QCOMPARE(answers.at(1).errorString, QString("Can't have a harmonic of all 0's"));
    QCOMPARE(answeredIn, QThread::currentThread());
    QCOMPARE(rig.wfg->readWaveformFile("a.fourier"), QByteArray("1,0,90"));
}

ORVANE_TEST_GUILESS_MAIN(tst_WaveformFiles)
#include "tst_WaveformFiles.moc"
