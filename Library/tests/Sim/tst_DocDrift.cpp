/*
 * Writes small Markdown pages into a temporary directory and compares what DocDrift reports about
 * them with the exact list of messages expected. The scenario and fault tests are driven by data
 * rows: each row holds table text and its expected differences, and an empty list means that page
 * and program agree. The program's side is a fixed scenario object in one test and a catalogue
 * built on the spot in the other. The last two tests ask DocPage directly, to pin down where a
 * section ends for tables and for code blocks.
 */
#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

// The check that holds a program's page against its scenario and faults:
// what it reports for a page that lost a row, gained one or gives one wrong.
class tst_DocDrift : public QObject
{
    Q_OBJECT

private slots:
    void scenarioRows_data();
    void scenarioRows();
    void faultRows_data();
    void faultRows();
    void tableEndsAtTheNextHeading();
    void codeBlocksOfTheSection();
};

namespace {
// A scenario as it is written: a nested object and a list of objects.
const QJsonObject written{{"plug", "plugged"},
                          {"offerAmps", 32},
                          {"unit", QJsonObject{{"dhcp", true}}},
                          {"cts", QJsonArray{QJsonObject{{"primary", 200}}, QJsonObject{{"primary", 400}}}},
                          {"faults", QJsonArray()}};

// Column names and separator line that go before the rows of a page. Neither counts as a row: in
// the heading test this text plus one row gives a table of size 1.
const QString header = QStringLiteral("| key | type | default | range | what it does |\n|---|---|---|---|---|\n");

// Writes the text as UTF-8 to page.md in dir and returns its full path. The local QFile closes on
// return, so the page is complete on disk before a caller reads it by path. The caller's temporary
// directory must live until the page has been read, as it deletes its content when it goes.
QString pageWith(const QDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("page.md"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return path;
}
}

void tst_DocDrift::scenarioRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("differences");

    // A page that agrees with the scenario above. A key in a nested object is written with a dot,
    // and a list of objects with [] after its name. The two entries of cts hold 200 and 400 but
    // share the single row cts[].primary.
    const QString all = QStringLiteral("| `plug` | text | \"plugged\" | | |\n| `offerAmps` | number | 32 | | |\n"
                                       "| `unit.dhcp` | boolean | true | | |\n| `cts[].primary` | number | 200 | | |\n"
                                       "| `faults` | list | none | | |\n");
    QTest::newRow("every key") << all << QStringList();
    // Drops the plug row and names plug in the offerAmps cell instead. Both keys then count as
    // listed, so no row is missing, but both take the cell's type: number fits 32 and does not fit
    // "plugged", which leaves one difference.
    QTest::newRow("two keys in one cell")
        << QString(all).replace(QStringLiteral("| `plug` | text | \"plugged\" | | |\n"), QString())
               .replace(QStringLiteral("`offerAmps` | number"), QStringLiteral("`offerAmps`, `plug` | number"))
        << QStringList{QStringLiteral("page.md gives scenario key \"plug\" as number, the program holds a text")};
    QTest::newRow("a key without its row")
        << QString(all).remove(QStringLiteral("| `unit.dhcp` | boolean | true | | |\n"))
        << QStringList{QStringLiteral("scenario key \"unit.dhcp\" has no row in page.md")};
    // The opposite direction: the page is complete, and the one row too many is reported by its
    // key.
    QTest::newRow("a row without its key")
        << all + QStringLiteral("| `dcVoltage` | number | 0 | | |\n")
        << QStringList{QStringLiteral("page.md lists scenario key \"dcVoltage\", which the program does not have")};
    // Changes two types at once but expects one message: "integer, A" is accepted for the number
    // 32, while number is refused for the boolean.
    QTest::newRow("integer is a number, a flag is not")
        << QString(all).replace(QStringLiteral("`offerAmps` | number"), QStringLiteral("`offerAmps` | integer, A"))
               .replace(QStringLiteral("`unit.dhcp` | boolean"), QStringLiteral("`unit.dhcp` | number"))
        << QStringList{QStringLiteral("page.md gives scenario key \"unit.dhcp\" as number, the program holds a boolean")};
}

void tst_DocDrift::scenarioRows()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, differences);
    QTemporaryDir dir;
    const QString path = pageWith(QDir(dir.path()), QStringLiteral("# Charger\n\n## Scenario keys\n\n") + header + rows);
    DocPage page(path);
    QStringList found = DocDrift::scenarioDifferences(page, written);
    // The messages name the page by the path it was read from, which differs with every temporary
    // directory. Cutting it down to page.md lets the rows hold fixed text.
    found.replaceInStrings(path, QStringLiteral("page.md"));
    QCOMPARE(found, differences);
}

void tst_DocDrift::faultRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("differences");

    const QString head = QStringLiteral("| name | device | kind | what it does |\n|---|---|---|---|\n");
    const QString stall = QStringLiteral("| `stall` | `companionCore` | `stall` | records stop |\n");
    const QString silent = QStringLiteral("| `gfciSilent` | `gfci` | `noAck` | no answer |\n");
    QTest::newRow("both") << head + stall + silent << QStringList();
    QTest::newRow("one missing") << head + stall
                                 << QStringList{QStringLiteral("named fault \"gfciSilent\" has no row in page.md")};
    // The extra row has both a name and a kind that the catalogue lacks, yet one message is
    // expected, about the name.
    QTest::newRow("one gone from the program")
        << head + stall + silent + QStringLiteral("| `slip` | `companionCore` | `slip` | |\n")
        << QStringList{QStringLiteral("page.md lists named fault \"slip\", which the program does not have")};
    // The backticks belong to the text searched for, so only the device cell changes and the name
    // gfciSilent, which begins with the same letters, stays. The replacement works on a copy
    // because silent is const.
    QTest::newRow("another device")
        << head + stall + QString(silent).replace(QStringLiteral("`gfci`"), QStringLiteral("`dornel7`"))
        << QStringList{QStringLiteral("page.md gives fault \"gfciSilent\" as dornel7 noAck, the program as gfci noAck")};
}

void tst_DocDrift::faultRows()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, differences);
    SimFaultCatalogue catalogue;
    catalogue.addDevice(QStringLiteral("companionCore"), {{QStringLiteral("stall"), {}}});
    catalogue.addDevice(QStringLiteral("gfci"), {{QStringLiteral("noAck"), {}}});
    // The two faults that the stall and silent rows describe, each with a device and kind added
    // just above.
    catalogue.addNamed({{"stall", "companionCore", "stall", "records stop"}, {"gfciSilent", "gfci", "noAck", "no answer"}});
    QTemporaryDir dir;
    const QString path = pageWith(QDir(dir.path()), QStringLiteral("## Named faults\n\n") + rows);
    QStringList found = DocDrift::faultDifferences(DocPage(path), catalogue);
    found.replaceInStrings(path, QStringLiteral("page.md"));
    QCOMPARE(found, differences);
}

// A section without its table does not borrow the next section's.
void tst_DocDrift::tableEndsAtTheNextHeading()
{
    QTemporaryDir dir;
    const QString path = pageWith(QDir(dir.path()), QStringLiteral("## Scenario keys\n\nNone yet.\n\n## Named faults\n\n")
                                                        + header + QStringLiteral("| `plug` | text | | | |\n"));
    // Finding the row under the second heading also proves that the page was written and read, so
    // the empty result for the first section cannot come from an unreadable file.
    QVERIFY(DocPage(path).table(QStringLiteral("Scenario keys")).isEmpty());
    QCOMPARE(DocPage(path).table(QStringLiteral("Named faults")).size(), 1);
}

// A shell comment in a block is no heading; the next section's block is not taken.
void tst_DocDrift::codeBlocksOfTheSection()
{
    QTemporaryDir dir;
    // If the # line inside the sh block were taken for a heading, the section Keys would end there
    // and its json block would be lost. The sh block itself is left out because another language
    // is asked for, and a block's text keeps its final newline but not its fences.
    const QString path = pageWith(QDir(dir.path()),
                                  QStringLiteral("## Keys\n\n```sh\n# a comment\n```\n\n```json\n{\"a\": 1}\n```\n\n"
                                                 "## Faults\n\n```json\n{\"b\": 2}\n```\n"));
    QCOMPARE(DocPage(path).codeBlocks(QStringLiteral("Keys"), QStringLiteral("json")),
             QStringList{QStringLiteral("{\"a\": 1}\n")});
}

ORVANE_TEST_GUILESS_MAIN(tst_DocDrift)
#include "tst_DocDrift.moc"
