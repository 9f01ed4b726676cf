/*
 * Fetches the diagnostics pages with curl from a real server on the loopback address, turns the
 * HTML into JSON with a Python script and compares the parts by name. A test builds its own
 * Console, broadcasts a status into the records the pages are made from, then fetches. Commands
 * take the other way: from the query through the serial worker to a simulated burden board, whose
 * recorded requests are read back. The server runs on the test's own thread, so a fetch must keep
 * that thread's event loop turning.
 */
#include "Linux/drivers/ClientConnections.h"
#include "helpers/TestRegistry.h"
#include "drivers/ClientWiring.h"
#include "drivers/HttpClient.h"
#include "workers/SerialComm.h"

#include "Projects/ActiveBurdenMainApp/ActiveBurdenCommands.h"
#include "helpers/ConsoleBoardsRig.h"
#include "helpers/SimBoardFixture.h"

#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// The diagnostics pages as a browser gets them: curl fetches, Python's
// html.parser reads the page, and the utility screen's commands are looked
// for on the simulated board bus behind a serial worker in its own thread.
class tst_HttpClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void indexListsTheSevenPages();
    void recordPageFetchesItsFragmentByPath();
    void liveStatusIsAnEscapedTable();
    void burdenResultTables();
    void burdenResultsWithoutATarget();
    void refusedPollKeepsTheTable();
    void methodsAndPaths_data();
    void methodsAndPaths();
    // Qt Test runs a slot ending in _data first and then calls the test of the same name once for
    // each row it added.
    void utilityScreenCommandsTheBoard_data();
    void utilityScreenCommandsTheBoard();
    void switchedOffServerRefusesConnections();

private:
    // The HTTP status and body. The code is negative when curl itself failed (its exit code
    // negated) and stays 0 when curl did not finish in time, so neither can pass for an HTTP
    // answer.
    struct Fetched
    {
        int code = 0;
        QByteArray body;
    };
    static Fetched curl(quint16 port, const QString& pathAndQuery, const QString& method = "GET");
    // The page as html.parser reads it.
    static QJsonObject parse(const QByteArray& html);
};

namespace {
// Reduces a page to JSON. The text buffer is emptied at each start and end tag, so an element
// yields just the text since the last tag before its end: "a<b>b</b>c" in a cell gives "c".
// Closing a tag pops the stack down to its match, which discards elements such as input that have
// no end tag and recovers the start tag's attributes. Cells go to the innermost open table, while
// tables are listed in the order they open. Character references arrive decoded, so escaped text
// compares equal to its original.
const char kParser[] = R"PY(
import json, sys
from html.parser import HTMLParser

class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = {'title': '', 'h1': '', 'buttons': [], 'tables': [], 'scripts': [], 'refused': [],
                    'selects': [], 'inputs': [], 'divs': {}, 'tags': []}
        self.stack = []
        self.open_tables = []
        self.text = ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.out['tags'].append(tag)
        self.stack.append((tag, a))
        self.text = ''
        if tag == 'table':
            self.out['tables'].append([])
            self.open_tables.append(self.out['tables'][-1])
        elif tag == 'tr':
            self.open_tables[-1].append([])
        elif tag == 'select':
            self.out['selects'].append(a)
        elif tag == 'input':
            self.out['inputs'].append(a)
    def handle_endtag(self, tag):
        while self.stack:
            open_tag, a = self.stack.pop()
            if open_tag == tag:
                break
        t = self.text
        if tag == 'title': self.out['title'] = t
        elif tag == 'h1': self.out['h1'] = t
        elif tag == 'button': self.out['buttons'].append([t, a.get('onclick', '')])
        elif tag in ('td', 'th'): self.open_tables[-1][-1].append(t)
        elif tag == 'table': self.open_tables.pop()
        elif tag == 'script': self.out['scripts'].append(t)
        elif tag == 'p' and a.get('class') == 'refused': self.out['refused'].append(t)
        elif tag == 'div' and 'id' in a: self.out['divs'][a['id']] = t
        self.text = ''
    def handle_data(self, data):
        self.text += data

page = Page()
page.feed(sys.stdin.read())
print(json.dumps(page.out))
)PY";

// The console's HTTP side with a serial worker on the simulated boards.
struct Console
{
    // The initialiser uses records and scm, which is sound because both are declared ahead of
    // connections and members are built in declaration order. Moving connections up would hand
    // over uninitialised pointers.
    Console()
        : connections(nullptr, ClientWiring::httpClients(records, scm))
    {
        connections.setHttpDeleteDelay(50);
        // The worker gets its configuration ahead of startWorker, by slot name, so the names in
        // Q_ARG must match the slot's signature as spelled.
        const YarloFixedConfig fixedConfig = ConsoleBoardsRig::fixedConfigFor(YarloModel::model_Boralt_A1X());
        QMetaObject::invokeMethod(scm, "onConfigsUpdated", Q_ARG(YarloConfig, YarloConfig()),
                                  Q_ARG(YarloFixedConfig, fixedConfig));
        scm->startWorker(true);
        // Port 0 lets the system pick a free port, so tests neither need a privileged one nor
        // collide with a running server; port() reports the choice.
        connections.setHttpListening(true, 0);
    }
    // The worker is a plain pointer and has to be destroyed here. This body runs before the
    // members go, so the rig and the records still exist while the worker ends.
    ~Console() { destroyWorker(scm); }

    quint16 port() const { return connections.httpServerPort(); }
    // The status the pages show, as the core would broadcast it.
    void broadcast(const YarloStatus& status) { records->setStatus(status); }

    ConsoleBoardsRig rig;
    SerialComm* scm = new SerialComm(SerialComm::Timings{0, 0, 10});
    // Shared with the connections: what broadcast stores here is what the next fetched page shows.
    std::shared_ptr<SharedConsoleRecords> records = std::make_shared<SharedConsoleRecords>();
    ClientConnections connections;
};

ActiveBurdenStatus burdenBoard()
{
    ActiveBurdenStatus board;
    board.targetBurdenPolar = Complex(0.5, 30.0);
    board.compBurdenAvgPolar = Complex(0.52, 29.5);
    board.compAdmitAvgRect = Complex(1.7, -1.0);
    board.operatingMode = 2;
    board.subState = 2;
    board.configuredBurdenIndex = 5;
    board.resistorIndex = 1234;
    board.inductorIndex = 77;
    board.upperTravel1SenseOn = true;
    return board;
}
}

tst_HttpClient::Fetched tst_HttpClient::curl(quint16 port, const QString& pathAndQuery, const QString& method)
{
    QProcess process;
    // The spy stores signal arguments as QVariants, which requires the exit status type to be
    // registered.
    qRegisterMetaType<QProcess::ExitStatus>();
    // Attached before the start, so the end of even a very short run is recorded; qOverload names
    // the signature because the signal may be overloaded.
    QSignalSpy finished(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    // The page is served on this thread's event loop, so the wait must spin it.
    process.start("curl", {"-s", "-0", "-X", method, "-w", "\n%{http_code}",
                           QString("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)});
    Fetched fetched;
    // Also the way out when curl cannot be started, since finished is then not emitted and the
    // wait runs its full 20 seconds.
    if (!finished.wait(20000))
        return fetched;
    // The -w option appends a newline and the status after the body, so the split is at the last
    // newline: "a\nb\n200" gives code 200 and body "a\nb", whatever newlines the body has itself.
    QByteArray out = process.readAllStandardOutput();
    const int cut = out.lastIndexOf('\n');
    fetched.code = out.mid(cut + 1).toInt();
    fetched.body = out.left(cut);
    // Without a connection curl still writes 000 as the status, so its exit code takes over: exit
    // 7 becomes -7.
    if (process.exitCode() != 0)
        fetched.code = -process.exitCode();
    return fetched;
}

// A blocking wait will do here, as the page is already in memory and the server has no part in it.
// The script reads its input to the end, so the write channel must be closed or it would wait for
// more. It prints as its last step, so a script that fails yields an empty object.
QJsonObject tst_HttpClient::parse(const QByteArray& html)
{
    QProcess python;
    python.start(NumericOracle::python(), {"-c", kParser});
    python.write(html);
    python.closeWriteChannel();
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void tst_HttpClient::initTestCase()
{
    // A skip in initTestCase skips the whole class, as its tests fetch through curl.
    if (QStandardPaths::findExecutable("curl").isEmpty())
        QSKIP("curl is not installed");
}

void tst_HttpClient::indexListsTheSevenPages()
{
    Console console;
    const Fetched index = curl(console.port(), "/");
    QCOMPARE(index.code, 200);
    const QJsonObject page = parse(index.body);
    QCOMPARE(page.value("title").toString(), QString("Yarlo Web Diagnostics"));
    QCOMPARE(page.value("h1").toString(), QString("Yarlo Web Diagnostics"));
    // Compared as one array, so an extra, missing or reordered button fails as well as a changed
    // target.
    const QJsonArray expected{QJsonArray{"STATUS", "window.location.href='/status'"},
                              QJsonArray{"PREFERENCES", "window.location.href='/prefs'"},
                              QJsonArray{"CONFIGURATION", "window.location.href='/config'"},
                              QJsonArray{"FIXED CONFIGURATION", "window.location.href='/fixedConfig'"},
                              QJsonArray{"ACTIVE COMP", "window.location.href='/activeComp'"},
                              QJsonArray{"ACTIVE BURDEN", "window.location.href='/activeBurden'"},
                              QJsonArray{"UTILITY SCREEN", "window.location.href='/utilityScreen'"}};
    QCOMPARE(page.value("buttons").toArray(), expected);
}

void tst_HttpClient::recordPageFetchesItsFragmentByPath()
{
    Console console;
    YarloStatus status;
    // The address serves as a marker: were the page to build its fetch from the console's own
    // address, it would turn up in the script below.
    status.ethernet = Network("10.1.2.3", false);
    console.broadcast(status);
    const QJsonObject page = parse(curl(console.port(), "/status").body);
    QCOMPARE(page.value("title").toString(), QString("Yarlo Live Status"));
    // Nothing runs the script here, so the container still holds its placeholder.
    QCOMPARE(page.value("divs").toObject().value("data-container").toString(), QString("Loading..."));
    const QString script = page.value("scripts").toArray().first().toString();
    // Whatever address the browser used, the fragment comes from the same server.
    QVERIFY2(script.contains("fetch('/liveStatus')"), qPrintable(script));
    QVERIFY(script.contains("setInterval(updateData, 200)"));
    QVERIFY(!script.contains("10.1.2.3"));
    QVERIFY(!script.contains("http:"));
    QCOMPARE(page.value("buttons").toArray().first().toArray().first().toString(), QString("RETURN HOME"));
}

void tst_HttpClient::liveStatusIsAnEscapedTable()
{
    Console console;
    YarloStatus status;
    // Markup in a status text must reach the browser as text. The raw body may not contain the tag
    // and the parser may not see a script element, yet the decoded cell must equal this string
    // exactly.
    status.userInputStateMsg = "<script>alert('x')</script> & more";
    status.ratioIndex = 4;
    console.broadcast(status);
    const Fetched fragment = curl(console.port(), "/liveStatus");
    QCOMPARE(fragment.code, 200);
    QVERIFY(!fragment.body.contains("<script>"));
    const QJsonObject page = parse(fragment.body);
    QVERIFY(!page.value("tags").toArray().contains("script"));
    const QJsonArray rows = page.value("tables").toArray().first().toArray();
    QCOMPARE(rows.first().toArray(), QJsonArray({"Parameter", "Value"}));
    // One heading row and 33 parameters; a row added to or dropped from the status table changes
    // this count.
    QCOMPARE(rows.size(), 1 + 33);
    QVERIFY(rows.contains(QJsonArray({"userInputStateMsg", "<script>alert('x')</script> & more"})));
    QVERIFY(rows.contains(QJsonArray({"ratioIndex", "4"})));
}

void tst_HttpClient::burdenResultTables()
{
    Console console;
    YarloStatus status;
    status.activeBurdenStatus = burdenBoard();
    console.broadcast(status);
    const QJsonArray tables = parse(curl(console.port(), "/liveActiveBurden2").body).value("tables").toArray();
    QCOMPARE(tables.size(), 2);
    const QJsonArray figures = tables.at(0).toArray();
    QCOMPARE(figures.at(0).toArray(), QJsonArray({"Parameter", "Target", "Actual", "Difference"}));
    // The magnitude differs in percent of the target, (0.52 - 0.5) / 0.5 = 4%, the phase in plain
    // degrees, 29.5 - 30 = -0.5.
    QCOMPARE(figures.at(3).toArray(), QJsonArray({"Burden Magnitude:", "0.5", "0.52", "4%"}));
    QCOMPARE(figures.at(4).toArray(), QJsonArray({"Burden Phase:", "30", "29.5", QString("-0.5") + QChar(0x00B0)}));
    const QJsonArray state = tables.at(1).toArray();
    QCOMPARE(state.at(1).toArray(), QJsonArray({"Operating Mode:", "ACTIVE"}));
    QCOMPARE(state.at(2).toArray(), QJsonArray({"Substate:", "2"}));
    QCOMPARE(state.at(5).toArray(), QJsonArray({"Resistor Index:", "1234"}));
    QCOMPARE(state.at(7).toArray(), QJsonArray({"Upper Travel Limit:", "true"}));
}

// A burden board with no target yet (target 0 ohm, no averaged
// admittance): the figures that do not exist read "-", as on the screens,
// never inf or nan.
void tst_HttpClient::burdenResultsWithoutATarget()
{
    Console console;
    YarloStatus status;
    ActiveBurdenStatus board = burdenBoard();
    board.targetBurdenPolar = Complex(0, 0);
    board.compAdmitAvgRect = Complex(std::nan(""), std::nan(""));
    status.activeBurdenStatus = board;
    console.broadcast(status);
    const Fetched fetched = curl(console.port(), "/liveActiveBurden2");
    QCOMPARE(fetched.code, 200);
    // The search covers the whole lowercased body, so a label or script word that merely contains
    // "inf" or "nan" fails it too.
    QVERIFY2(!fetched.body.toLower().contains("inf") && !fetched.body.toLower().contains("nan"), fetched.body.constData());
    const QJsonArray figures = parse(fetched.body).value("tables").toArray().at(0).toArray();
    QCOMPARE(figures.at(1).toArray(), QJsonArray({"Comp Admittance Real:", "-", "-", "-"}));
    QCOMPARE(figures.at(2).toArray(), QJsonArray({"Comp Admittance Imag:", "-", "-", "-"}));
    // Target and actual exist and are shown; just the percentage, which would divide by the zero
    // target, becomes a dash. The phase difference below is a subtraction and still has a value,
    // 29.5 - 0.
    QCOMPARE(figures.at(3).toArray(), QJsonArray({"Burden Magnitude:", "0", "0.52", "-"}));
    QCOMPARE(figures.at(4).toArray(), QJsonArray({"Burden Phase:", "0", "29.5", QString("29.5") + QChar(0x00B0)}));
}

// The record page's own script, run by node with a stand-in document and
// fetch: a poll the server refuses (503 while it is full) keeps the table
// the page shows; the next answered one replaces it.
void tst_HttpClient::refusedPollKeepsTheTable()
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        QSKIP("node is not installed");
    Console console;
    const QString script = parse(curl(console.port(), "/activeBurden2").body).value("scripts").toArray().first().toString();
    QVERIFY(script.contains("function updateData"));
    // With node -e the first extra argument is process.argv[1], here the page's script. The
    // stubbed setInterval never fires, so the polls under test are the two explicit updateData
    // calls, each answered with what answer holds at that moment. The pause after a call lets its
    // chain of promises finish before the table is read.
    const QString harness = QStringLiteral(R"JS(
const shown = {innerHTML: 'the last table'};
global.document = {getElementById: () => shown};
global.setInterval = () => 0;
let answer;
global.fetch = async () => answer;
console.error = () => {};
eval(process.argv[1]);
const settle = () => new Promise(resolve => setTimeout(resolve, 20));
(async () => {
    answer = {ok: false, status: 503, text: async () => ''};
    updateData();
    await settle();
    const refused = shown.innerHTML;
    answer = {ok: true, status: 200, text: async () => '<table>new</table>'};
    updateData();
    await settle();
    console.log(JSON.stringify([refused, shown.innerHTML]));
})();
)JS");
    QProcess node;
    node.start("node", {"-e", harness, script});
    QVERIFY(node.waitForFinished(30000));
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    // The first entry is the table after the 503, the second after the answered poll.
    QCOMPARE(QJsonDocument::fromJson(node.readAllStandardOutput()).array(),
             QJsonArray({"the last table", "<table>new</table>"}));
}

void tst_HttpClient::methodsAndPaths_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("emptyBody");
    QTest::newRow("POST") << "POST" << "/status" << 405 << true;
    QTest::newRow("PUT") << "PUT" << "/status" << 405 << true;
    // An unknown path is answered with 200 and an empty body, not 404, and paths are
    // case-sensitive, so "/Status" counts as unknown. The method is refused with 405 even on a
    // path that exists.
    QTest::newRow("unknown path") << "GET" << "/nowhere" << 200 << true;
    QTest::newRow("other case") << "GET" << "/Status" << 200 << true;
    QTest::newRow("result page without a button") << "GET" << "/activeBurden2" << 200 << false;
}

void tst_HttpClient::methodsAndPaths()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(bool, emptyBody);
    Console console;
    const Fetched fetched = curl(console.port(), path, method);
    QCOMPARE(fetched.code, code);
    QCOMPARE(fetched.body.isEmpty(), emptyBody);
}

void tst_HttpClient::utilityScreenCommandsTheBoard_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("commands"); // cmd0 * 256 + cmd1, in order
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("burden index 3") << "setTargetBurdenIndex=3"
                                    << QList<int>{ACTIVE_BURDEN_SET_TARGET_BURDEN_INDEX * 256 + 3} << QStringList();
    // 259 is 256 + 3, so cutting it to the one byte of cmd1 would silently select burden 3.
    QTest::newRow("burden index 259 is refused, not cut to 3")
        << "setTargetBurdenIndex=259" << QList<int>()
        << QStringList{"setTargetBurdenIndex=259 refused: the value must be a whole number from 0 to 12. "
                       "Nothing was sent."};
    QTest::newRow("inductor index not a number")
        << "setInductorIndex=abc" << QList<int>()
        << QStringList{"setInductorIndex=abc refused: the value must be a whole number from 0 to 65535. "
                       "Nothing was sent."};
    // One above the largest accepted value, 262143.
    QTest::newRow("resistor index past its range")
        << "setResistorIndex=262144" << QList<int>()
        << QStringList{"setResistorIndex=262144 refused: the value must be a whole number from 0 to 262143. "
                       "Nothing was sent."};
    // Parameters become commands in the order of the query. The value 1 travels in cmd1 for the
    // relay, whereas getResults=1 is expected with cmd1 0.
    QTest::newRow("two in order") << "disableAL6Relay=1&getResults=1"
                                  << QList<int>{ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR * 256 + 1,
                                                ACTIVE_BURDEN_GET_CAL_RESULTS * 256}
                                  << QStringList();
    // A refusal concerns its own parameter alone: the one after it is still sent, and its value 0
    // does not suppress the command.
    QTest::newRow("one refused, one sent") << "setInductorIndex=70000&startInductorCalTest=0"
                                           << QList<int>{ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS * 256}
                                           << QStringList{"setInductorIndex=70000 refused: the value must be a whole "
                                                          "number from 0 to 65535. Nothing was sent."};
}

void tst_HttpClient::utilityScreenCommandsTheBoard()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, commands);
    QFETCH(QStringList, refused);
    Console console;
    YarloStatus status;
    status.activeBurdenStatus = burdenBoard();
    console.broadcast(status);
    // Drops the frames recorded so far, so that the list compared below starts with this page's
    // commands.
    console.rig.boards.burdenBoard().clearTraffic();

    const QJsonObject page = parse(curl(console.port(), "/utilityScreen?" + query).body);
    QCOMPARE(page.value("title").toString(), QString("Utility Screen Page"));
    // The page shows the board as it was before the command.
    QCOMPARE(page.value("selects").toArray().first().toObject().value("value").toString(), QString("5"));
    QCOMPARE(page.value("inputs").toArray().at(1).toObject().value("value").toString(), QString("77"));
    QCOMPARE(page.value("refused").toArray(), QJsonArray::fromStringList(refused));

    // Packs the recorded frames as the commands column does, cmd0 * 256 + cmd1, in order of
    // arrival.
    const auto sent = [&console] {
        QList<int> found;
        for (const BppFrame& frame : console.rig.boards.burdenBoard().requests())
            found << frame.cmd0 * 256 + frame.cmd1;
        return found;
    };
    // The frames come through the worker's thread, possibly after the page has been answered,
    // hence the retrying compare. For a row that expects no command it holds at once and proves
    // little; the later command settles that case.
    QTRY_COMPARE(sent(), commands);
    // A later command goes the same way: once it is there, nothing more of the first page can follow.
    parse(curl(console.port(), "/utilityScreen?getResults=1").body);
    // With two expected commands this waits for three; a stray frame from the first page would
    // break the count or the order checked next.
    QTRY_COMPARE(sent().size(), commands.size() + 1);
    QCOMPARE(sent().mid(0, commands.size()), commands);
    QCOMPARE(sent().last(), ACTIVE_BURDEN_GET_CAL_RESULTS * 256);
}

void tst_HttpClient::switchedOffServerRefusesConnections()
{
    Console console;
    // Kept because the server must come back on this same port for the last fetch to reach it.
    const quint16 port = console.port();
    QCOMPARE(curl(port, "/").code, 200);
    console.connections.setHttpListening(false);
    QVERIFY(!console.connections.isHttpListening());
    QCOMPARE(curl(port, "/").code, -7); // curl: failed to connect
    // Switching on a server that already listens on the port must succeed as well, hence the
    // second identical call.
    QVERIFY(console.connections.setHttpListening(true, port));
    QVERIFY(console.connections.setHttpListening(true, port));
    QCOMPARE(curl(port, "/").code, 200);
}

ORVANE_TEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
