/*
 * Checks two ways of getting a file name that cannot leave its folder: refusing unsuitable names,
 * and turning arbitrary text into a suitable one. A real folder tree with symbolic links is built
 * once, and the rows only look names up in it, so they do not depend on their order.
 */
#include "Common/drivers/SafeFileName.h"
#include "helpers/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SafeFileName : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolveUnder_data();
    void resolveUnder();
    void fromText_data();
    void fromText();

private:
    QTemporaryDir dir;
    QString folder;
};

void tst_SafeFileName::initTestCase()
{
    QVERIFY(dir.isValid());
    folder = dir.filePath("folder");
    // Creates the folder as well as its subfolder, which the files and links below need.
    QDir().mkpath(folder + "/sub");
    for (const QString& file : {dir.filePath("outside.txt"), folder + "/inside.txt"}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(folder + "/inside.txt", folder + "/toInside"));
    QVERIFY(QFile::link(dir.filePath("outside.txt"), folder + "/toOutside"));
    QVERIFY(QFile::link(dir.path(), folder + "/toParent"));
    // The target is never created. Its path would lie inside the folder, yet the link must be
    // refused.
    QVERIFY(QFile::link(folder + "/gone", folder + "/dangling"));
}

// The column plain covers the name alone, resolved also where an existing entry leads. The links
// pointing outside differ in the two: their names are fine, their targets are not.
void tst_SafeFileName::resolveUnder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("resolved");
    QTest::newRow("file") << "inside.txt" << true << true;
    // A missing entry is accepted, so the function also serves for files about to be created.
    QTest::newRow("not there yet") << "new.txt" << true << true;
    QTest::newRow("subfolder entry") << "sub" << true << true;
    QTest::newRow("link inside") << "toInside" << true << true;
    QTest::newRow("link outside") << "toOutside" << true << false;
    QTest::newRow("link to the parent") << "toParent" << true << false;
    QTest::newRow("dangling link") << "dangling" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("dot") << "." << false << false;
    QTest::newRow("dot dot") << ".." << false << false;
    QTest::newRow("parent path") << "../outside.txt" << false << false;
    // Refused although "sub" exists: a name may have one level only.
    QTest::newRow("two levels") << "sub/x" << false << false;
    QTest::newRow("absolute") << "/etc/passwd" << false << false;
    QTest::newRow("backslash") << "..\\outside.txt" << false << false;
    // Joined from pieces because a plain string literal would end at the NUL.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false << false;
    QTest::newRow("dots inside a name") << "a..b" << true << true;
}

void tst_SafeFileName::resolveUnder()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QFETCH(bool, resolved);
    QCOMPARE(SafeFileName::isPlain(name), plain);
    const QString path = SafeFileName::resolveUnder(folder, name);
    // For "toInside" the path of the link itself is expected, not that of its target.
    QCOMPARE(path, resolved ? QDir(folder).absoluteFilePath(name) : QString());
}

void tst_SafeFileName::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain id") << "ST-100" << "ST-100";
    // Each ".." and each slash becomes one underscore: four before "etc" and one after it.
    QTest::newRow("climbing path") << "../../etc/passwd" << "____etc_passwd";
    QTest::newRow("backslashes") << "a\\b" << "a_b";
    QTest::newRow("only dots") << ".." << "_";
    QTest::newRow("control characters") << QString("a") + QChar(0) + "\nb" << "a__b";
    // Empty text gives the same name as "..", so different texts can share a name and callers
    // cannot rely on it being unique.
    QTest::newRow("empty") << "" << "_";
    QTest::newRow("cut to 100") << QString(150, 'x') << QString(100, 'x');
}

void tst_SafeFileName::fromText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(SafeFileName::fromText(text), name);
    // Ties the two halves together: whatever fromText() returns must pass isPlain(), for the empty
    // and the shortened text too.
    QVERIFY(SafeFileName::isPlain(SafeFileName::fromText(text)));
}

ORVANE_TEST_GUILESS_MAIN(tst_SafeFileName)
#include "tst_SafeFileName.moc"
