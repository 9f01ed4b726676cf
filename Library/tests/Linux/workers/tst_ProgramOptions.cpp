/*
 * Parses command lines given as string lists and checks the resulting ProgramOptions or the exact
 * refusal text. Accepted lines are compared through one printed form of all the fields, so a flag
 * that changes the wrong field shows up as well. Refused lines must leave the caller's options as
 * they were. The last test covers the fallback for ports that were not given.
 */
#include "Linux/workers/ProgramOptions.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_ProgramOptions : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryFlag_data();
    void readsEveryFlag();
    void refusesBadValues_data();
    void refusesBadValues();
    void portFallsBackWhenNotGiven();
};

namespace {
// The options as one comparable line.
QString shown(const ProgramOptions& o)
{
    // The two booleans print as 0 or 1 and empty texts as nothing, so untouched options read
    // "root= simulate=0 scenario= seed=0 json=0 http=0".
    return QStringLiteral("root=%1 simulate=%2 scenario=%3 seed=%4 json=%5 http=%6")
        .arg(o.root)
        .arg(o.simulate)
        .arg(o.scenario)
        .arg(o.seed)
        .arg(o.jsonPort)
        .arg(o.httpPort);
}
}

void tst_ProgramOptions::readsEveryFlag_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("ownFlags");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    // Flags that only one program knows are passed to parse() apart from the arguments. The two
    // -sim rows differ in this list and so in their result.
    const QStringList consoleFlags{"-sim"};
    QTest::newRow("nothing") << QStringList{"Kevaru"} << none
                             << "root= simulate=0 scenario= seed=0 json=0 http=0";
    QTest::newRow("blank forms") << QStringList{"Kevaru", "--root", "/scratch", "--simulate", "--scenario", "s.json",
                                                "--seed", "--json-port", "4000", "--http-port", "8080"}
                                 << none << "root=/scratch simulate=1 scenario=s.json seed=1 json=4000 http=8080";
    QTest::newRow("= forms") << QStringList{"Kevaru", "--root=/scratch", "--scenario=s.json", "--json-port=1",
                                            "--http-port=65535"}
                             << none << "root=/scratch simulate=0 scenario=s.json seed=0 json=1 http=65535";
    // The last value wins even across the two forms: "--root /a" is replaced by "--root=/b".
    QTest::newRow("the last of two counts") << QStringList{"Yarlo", "--root", "/a", "--root=/b", "--json-port", "5",
                                                           "--json-port", "6"}
                                            << none << "root=/b simulate=0 scenario= seed=0 json=6 http=0";
    // The argument after --scenario is taken as its value whatever it looks like, so --seed
    // becomes the scenario and the seed flag stays off.
    QTest::newRow("a value that looks like a flag") << QStringList{"Kevaru", "--scenario", "--seed"} << none
                                                    << "root= simulate=0 scenario=--seed seed=0 json=0 http=0";
    QTest::newRow("the console's -sim simulates it") << QStringList{"Yarlo", "-sim"} << consoleFlags
                                                     << "root= simulate=1 scenario= seed=0 json=0 http=0";
    QTest::newRow("-sim is nothing to another program") << QStringList{"Kevaru", "-sim"} << none
                                                        << "root= simulate=0 scenario= seed=0 json=0 http=0";
    // Flags match by their whole name: "--rooted" begins with "--root" and "--json-portal=x" with
    // "--json-port", yet neither sets anything or is refused.
    QTest::newRow("Qt's own and unknown arguments left alone")
        << QStringList{"Yarlo", "-platform", "offscreen", "--rooted", "--seeds", "--json-portal=x"} << none
        << "root= simulate=0 scenario= seed=0 json=0 http=0";
    // Parsing starts at the second argument, so even a program name spelled like a flag has no
    // effect.
    QTest::newRow("the program's own name is not read") << QStringList{"--seed"} << none
                                                        << "root= simulate=0 scenario= seed=0 json=0 http=0";
}

void tst_ProgramOptions::readsEveryFlag()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, ownFlags);
    QFETCH(QString, expected);
    ProgramOptions options;
    QCOMPARE(ProgramOptions::parse(arguments, ownFlags, &options), ErrorCodeString());
    QCOMPARE(shown(options), expected);
}

void tst_ProgramOptions::refusesBadValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The refused value is quoted just as it was typed, which keeps a leading blank or sign
    // visible in the message.
    const QString notAPort = QStringLiteral("%1: \"%2\" is not a port number from 1 to 65535");
    QTest::newRow("port 0") << QStringList{"--json-port", "0"} << notAPort.arg("--json-port", "0");
    QTest::newRow("port 65536") << QStringList{"--http-port", "65536"} << notAPort.arg("--http-port", "65536");
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid port, so the range has to
    // be checked on the full number.
    QTest::newRow("port far too big") << QStringList{"--json-port=4294967297"}
                                      << notAPort.arg("--json-port", "4294967297");
    QTest::newRow("negative port") << QStringList{"--http-port", "-80"} << notAPort.arg("--http-port", "-80");
    // A sign, a blank or a hex prefix is refused even where a lenient number parser would read 80
    // from it.
    QTest::newRow("signed port") << QStringList{"--json-port", "+80"} << notAPort.arg("--json-port", "+80");
    QTest::newRow("port with blanks") << QStringList{"--json-port", " 80"} << notAPort.arg("--json-port", " 80");
    QTest::newRow("port in hex") << QStringList{"--http-port=0x50"} << notAPort.arg("--http-port", "0x50");
    QTest::newRow("port as text") << QStringList{"--json-port", "abc"} << notAPort.arg("--json-port", "abc");
    QTest::newRow("port last without value") << QStringList{"--json-port"} << "--json-port needs a value";
    // An empty value counts as a missing one, in the = form and as a separate argument alike, and
    // both give the same message.
    QTest::newRow("empty = port") << QStringList{"--http-port="} << "--http-port needs a value";
    QTest::newRow("root last without value") << QStringList{"--root"} << "--root needs a value";
    QTest::newRow("empty = root") << QStringList{"--root="} << "--root needs a value";
    QTest::newRow("scenario last without value") << QStringList{"--scenario"} << "--scenario needs a value";
    QTest::newRow("empty scenario") << QStringList{"--scenario", ""} << "--scenario needs a value";
}

void tst_ProgramOptions::refusesBadValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ProgramOptions options;
    options.root = QStringLiteral("untouched");
    // The valid --seed stands before the bad argument. A parser that wrote into the options as it
    // went would have set it by the time it reached the error.
    const ErrorCodeString refused = ProgramOptions::parse(QStringList{"Kevaru", "--seed"} + arguments, {}, &options);
    QCOMPARE(refused.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(refused.errorString, message);
    // A refused command line fills nothing in.
    QCOMPARE(options.root, QString("untouched"));
    QVERIFY(!options.seed);
}

void tst_ProgramOptions::portFallsBackWhenNotGiven()
{
    ProgramOptions options;
    QCOMPARE(ProgramOptions::parse({"Yarlo", "--http-port", "8080"}, {}, &options), ErrorCodeString());
    // No JSON port was on the command line, so jsonPort is still 0 and the fallback 1235 is used.
    // The HTTP port was given, so 8080 wins over the fallback 80.
    QCOMPARE(options.jsonPortOr(1235), quint16(1235));
    QCOMPARE(options.httpPortOr(80), quint16(8080));
}

ORVANE_TEST_GUILESS_MAIN(tst_ProgramOptions)
#include "tst_ProgramOptions.moc"
