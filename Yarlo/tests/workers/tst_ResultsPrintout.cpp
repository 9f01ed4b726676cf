/*
 * Sends one set of figures down two paths and compares what comes out. A data row goes as JSON to
 * a Python process, which returns the expected record in hex; the same row becomes a model,
 * preferences and a result that PrintingConsole hands to the serial worker through signals. The
 * rig with the simulated printer has to exist before the worker starts and outlive it, so it is
 * declared first wherever both appear. Further tests take the printer away, leave out the
 * callback, or write straight to the printer's device to see how much the simulation keeps.
 */
#include "workers/SerialComm.h"
#include "helpers/TestRegistry.h"

#include "sim/SimPrinter.h"

#include "helpers/ConsoleBoardsRig.h"
#include "helpers/CoreStandIn.h"
#include "helpers/LogCapture.h"
#include "helpers/SimBoardFixture.h"

#include "Projects/NumericOracle.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The results printout as the printer receives it: the serial worker in its
// own thread, asked by a stand-in core, prints on the printer's pty; the bytes
// there must equal the record Python builds from the layout on its own.
class tst_ResultsPrintout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: the _data function fills the table, then the test runs once
    // per row.
    void recordOnThePrinterLine_data();
    void recordOnThePrinterLine();
    void withoutAPrinterEveryPrintFails();
    void withoutACallbackTheRecordIsStillPrinted();
    void paperKeepsTheNewestBytes();
};

namespace {
// Python's own rendering of one record: fixed-point numbers, a "+" only above
// zero, right alignment without cutting, the heading texts of the layout.
const char kOracle[] = R"PY(
import json, math, sys
HEAD = {
    (True, True, False): (" CURRENT   CORR.      ERROR      CLASS  ", " (AMPS)   FACTOR    (MINUTES)     (%)   "),
    (True, True, True): (" CURRENT   CORR.      ERROR      CLASS  ", " (AMPS)   FACTOR   (MILLIRAD.)    (%)   "),
    (True, False, False): (" CURRENT   ERROR      ERROR      CLASS  ", " (AMPS)     (%)     (MINUTES)     (%)   "),
    (True, False, True): (" CURRENT   ERROR      ERROR      CLASS  ", " (AMPS)     (%)    (MILLIRAD.)    (%)   "),
    (False, True, False): (" VOLTAGE   CORR.      ERROR      CLASS  ", " (VOLTS)  FACTOR    (MINUTES)     (%)   "),
    (False, True, True): (" VOLTAGE   CORR.      ERROR      CLASS  ", " (VOLTS)  FACTOR   (MILLIRAD.)    (%)   "),
    (False, False, False): (" VOLTAGE   ERROR      ERROR      CLASS  ", " (VOLTS)    (%)     (MINUTES)     (%)   "),
    (False, False, True): (" VOLTAGE   ERROR      ERROR      CLASS  ", " (VOLTS)    (%)    (MILLIRAD.)    (%)   "),
}
def fixed(v, d):
    return '%.*f' % (d, v) if math.isfinite(v) else '-'
def signed(v, d):
    return ('+' if v > 0 else '-') + fixed(abs(v), d) if math.isfinite(v) else '-'
out = []
for case in json.loads(sys.argv[1]):
    ct = case['borxType'] == 'CurrentComparator'
    rcf = case['rType'] == 'RCF'
    mrad = case['mType'] == 'MilliRads'
    ref, ratio, phase, acc = (float(case[k]) for k in ('ref', 'rcf', 'phase', 'acc'))
    phase = phase * 1000 * math.pi / 180 if mrad else phase * 60
    test = fixed(ref, 2 if ct else 1)
    ratio = fixed(abs(ratio), 5) if rcf else signed((ratio - 1) * 100, 5 if ct else 3)
    values = ('  ' + test.rjust(5) + '   ' + ratio.rjust(7) + '    ' + signed(phase, 2).rjust(7)
              + '     ' + fixed(acc, 2).rjust(5) + '  ')
    lines = ['', '', (' CT TEST:' if ct else ' VT TEST:').ljust(40), '  TEST     RATIO      PHASE    ACCURACY ']
    lines += list(HEAD[(ct, rcf, mrad)]) + [values, '', '', '']
    out.append('\r\n'.join(lines).encode('ascii').hex())
print(json.dumps(out))
)PY";

// One row's input. The figures are JSON values, not doubles, so that a row can also hold the texts
// "nan" and "inf"; Python's float() accepts both forms.
struct Case
{
    const char* borxType;
    const char* rType;
    const char* mType;
    QJsonValue ref;
    QJsonValue rcf;
    QJsonValue phase;
    QJsonValue acc;
};

// Goes through the model's JSON form, so the comparator type is given as text and a row can also
// try a name such as "UnknownComparator".
YarloModel modelOf(const QString& borxType)
{
    QJsonObject model = YarloModel::model_Boralt_A1().toJsonObj();
    model.insert("borxType", borxType);
    return YarloModel(QJsonValue(model));
}

// A name missing from these maps does not fail: QMap::value() returns the enum's zero value. A row
// with a new type name therefore needs an entry here first.
YarloPreferences prefsOf(const QString& rType, const QString& mType)
{
    static const QMap<QString, YarloPreferences::RsultType> ratios{{"RCF", YarloPreferences::RCF},
                                                                   {"PercentError", YarloPreferences::PercentError},
                                                                   {"RsultTypeUnknown", YarloPreferences::RsultTypeUnknown}};
    static const QMap<QString, YarloPreferences::PhaseType> phases{{"Degrees", YarloPreferences::Degrees},
                                                                   {"MilliRads", YarloPreferences::MilliRads},
                                                                   {"Minutes", YarloPreferences::Minutes}};
    YarloPreferences prefs;
    prefs.rType = ratios.value(rType);
    prefs.mType = phases.value(mType);
    return prefs;
}

// A figure of a case: a number, or "nan" or "inf" as text (JSON has no such numbers).
double figureOf(const QJsonValue& value)
{
    // Text other than "nan" counts as positive infinity, so a misspelt figure would go unnoticed
    // here.
    if (!value.isString())
        return value.toDouble();
    return value.toString() == QLatin1String("nan") ? qQNaN() : qInf();
}

// The serial worker in its thread, wired to the stand-in as the core wires it.
struct PrintingConsole
{
    PrintingConsole()
    {
        QObject::connect(&core, &CoreStandIn::configChanged, scm, &SerialComm::onConfigsUpdated);
        QObject::connect(&core, &CoreStandIn::userPrefChanged, scm, &SerialComm::onPrefsUpdated);
        QObject::connect(&core, &CoreStandIn::sendData, scm, &SerialComm::sendResultsData);
        QObject::connect(scm, &SerialComm::scmError, &core, &CoreStandIn::deviceError);
        scm->startWorker(true);
    }
    ~PrintingConsole() { destroyWorker(scm); }

    // The answer of one print request, awaited on this thread.
    ErrorCodeString print(const YarloBoralt& result)
    {
        // The code -1 marks "no answer yet". The wait keeps this thread's events running for up to
        // 5 s; after that ERR_TIMEOUT is returned, so a comparison with the expected answer fails
        // with a readable text instead of hanging.
        ErrorCodeString answer(-1, QString());
        emit core.sendData(result, [&answer](ErrorCodeString err) { answer = err; });
        if (!QTest::qWaitFor([&answer] { return answer.errorCode != -1; }, 5000))
            return ErrorCodeString(ERR_TIMEOUT, "no answer");
        return answer;
    }

    CoreStandIn core;
    SerialComm* scm = new SerialComm(SerialComm::Timings{0, 0, 10});
};
}

// A record is ten lines joined by nine CR LF pairs, five of them 40 characters wide and five
// empty: 5 x 40 + 9 x 2 = 218 bytes. A value wider than its field shifts the rest to the right and
// adds its excess to that length.
void tst_ResultsPrintout::recordOnThePrinterLine_data()
{
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<int>("length");
    const auto row = [](const char* name, const Case& c, int length) {
        QTest::newRow(name) << QJsonObject{{"borxType", c.borxType}, {"rType", c.rType}, {"mType", c.mType},
                                           {"ref", c.ref}, {"rcf", c.rcf}, {"phase", c.phase}, {"acc", c.acc}}
                            << length;
    };
    // The signed five-decimal ratio is one wider than its field: 219 bytes, the last line feed included.
    row("CT, percent, minutes", {"CurrentComparator", "PercentError", "Minutes", 5.0, 1.000123, 0.0125, 0.3}, 219);
    // "120.0" and "0.99876" exactly fill their fields of five and seven. The phase is -0.01 x 1000
    // x pi / 180, printed as "-0.17".
    row("VT, RCF, milliradians", {"VoltageComparator", "RCF", "MilliRads", 120.0, 0.99876, -0.01, 0.6}, 218);
    // Zero is not above zero, so the phase gets a minus sign: "-0.00".
    row("zero phase", {"CurrentComparator", "RCF", "Minutes", 5.0, 1.0001, 0.0, 0.3}, 218);
    // A current has two decimals: "100.00" takes six characters in a field of five, hence one byte
    // more.
    row("100 A reference", {"CurrentComparator", "RCF", "Minutes", 100.0, 0.9999, 0.001, 0.3}, 219);
    // A ratio type other than RCF prints as percent, and a phase type other than milliradians as
    // minutes: 0.9995 becomes "-0.05000", one too wide, and -0.02 degrees becomes "-1.20".
    row("unknown ratio type, degrees", {"CurrentComparator", "RsultTypeUnknown", "Degrees", 1.0, 0.9995, -0.02, 0.6},
        219);
    // A comparator that is not the current one gets the voltage layout, so the reference has one
    // decimal: "12.5".
    row("unknown comparator", {"UnknownComparator", "RCF", "Minutes", 12.5, 1.00004, 0.003, 0.3}, 218);
    // No current: the figures divided by it are missing and print as a dash.
    row("no current, RCF", {"CurrentComparator", "RCF", "Minutes", 0.0, "nan", 0.0, "nan"}, 218);
    // (inf - 1) x 100 is still infinite, so the percent path has to end in a dash too, without a
    // sign in front.
    row("no current, percent error", {"CurrentComparator", "PercentError", "MilliRads", 0.0, "inf", 0.0, "inf"}, 218);
    // A factor of 1.0 is an error of 0 %, printed for a voltage with three decimals as "-0.000",
    // six characters in a field of seven.
    row("missing phase and reference", {"VoltageComparator", "PercentError", "Minutes", "nan", 1.0, "nan", 0.3}, 218);
}

void tst_ResultsPrintout::recordOnThePrinterLine()
{
    QFETCH(QJsonObject, input);
    QFETCH(int, length);
    // The case is passed as the first argument after the script, in an array of one, and comes
    // back as hex, so the CR LF pairs survive the text output unchanged.
    QProcess python;
    python.start(NumericOracle::python(),
                 {"-c", QString::fromLatin1(kOracle), QString::fromUtf8(QJsonDocument(QJsonArray{input}).toJson())});
    QVERIFY(python.waitForFinished(30000));
    const QJsonArray records = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QVERIFY2(records.size() == 1, python.readAllStandardError().constData());
    const QByteArray record = QByteArray::fromHex(records.first().toString().toLatin1());
    // Checks Python's record against the row's own count first; a mistake in the script then shows
    // here and not as a printer failure.
    QCOMPARE(record.size(), length);

    ConsoleBoardsRig rig;
    PrintingConsole console;
    emit console.core.configChanged(YarloConfig(),
                                    ConsoleBoardsRig::fixedConfigFor(modelOf(input.value("borxType").toString())));
    emit console.core.userPrefChanged(prefsOf(input.value("rType").toString(), input.value("mType").toString()));
    YarloBoralt result;
    result.rmsRef = figureOf(input.value("ref"));
    result.rcfComputed = figureOf(input.value("rcf"));
    result.phaseTutComputed = figureOf(input.value("phase"));
    result.accClassComputed = figureOf(input.value("acc"));

    // A default ErrorCodeString is the answer of a print that succeeded.
    QCOMPARE(console.print(result), ErrorCodeString());
    // The bytes cross the pty on their own time, so the answer may come before the paper is
    // complete. Waiting for the size first lets the next line compare finished records.
    QTRY_COMPARE(rig.boards.printer().printed().size(), record.size());
    QCOMPARE(rig.boards.printer().printed(), record);
    QVERIFY(console.core.deviceErrors().isEmpty());
}

void tst_ResultsPrintout::withoutAPrinterEveryPrintFails()
{
    ConsoleBoardsRig rig;
    // The device has to be gone before the worker is created, because the worker looks for its
    // port as it starts.
    QFile::remove(rig.hardware.root.path(SimPrinter::deviceName));
    PrintingConsole console;
    QTRY_COMPARE(console.core.deviceErrors().size(), 1);
    QCOMPARE(console.core.deviceErrors().first().first,
             ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, "Output serial port not found"));
    QCOMPARE(console.core.deviceErrors().first().second, SerialComm::SCM_UNKNOWN_BOARD);
    // Asked twice, to show that the failure is answered again and not just for the first request.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(console.print(YarloBoralt()), ErrorCodeString(ERR_NETOWRK_NOT_FOUND, "Serial port could not be opened."));
}

void tst_ResultsPrintout::withoutACallbackTheRecordIsStillPrinted()
{
    ConsoleBoardsRig rig;
    PrintingConsole console;
    // The worker has to cope with an empty callback. No configuration or preferences were sent
    // either, so just the length of a record without oversized values is checked: 218 bytes.
    emit console.core.sendData(YarloBoralt(), eLambda());
    QTRY_COMPARE(rig.boards.printer().printed().size(), 218);
}

// A console that prints for weeks: the simulated printer keeps the newest
// bytes only, the last line whole.
void tst_ResultsPrintout::paperKeepsTheNewestBytes()
{
    ConsoleBoardsRig rig;
    const SimPrinter& printer = rig.boards.printer();
    QVERIFY(printer.isReady());
    QFile line(rig.hardware.root.path(SimPrinter::deviceName));
    // Unbuffered, so that a write reaches the device at once instead of waiting in QFile.
    QVERIFY(line.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    constexpr int chunk = 1024;
    QByteArray last;
    // Writes four times the kept amount. Neighbouring chunks use different letters, so endsWith()
    // cannot be satisfied by the chunk before, and waiting for each one keeps the pty from filling
    // up.
    for (int i = 0; i < 4 * SimPrinter::keptBytes / chunk; ++i) {
        last = QByteArray(chunk, char('A' + i % 26));
        QCOMPARE(line.write(last), qint64(chunk));
        QTRY_VERIFY(printer.printed().endsWith(last));
    }
    // The printer may hold up to twice keptBytes, which leaves it free to trim now and then
    // instead of at each write.
    QVERIFY(printer.printed().size() >= SimPrinter::keptBytes);
    QVERIFY(printer.printed().size() <= 2 * SimPrinter::keptBytes);
}

// The class is declared in a .cpp file, so the moc output must be included below for its Q_OBJECT
// code to be built.
ORVANE_TEST_GUILESS_MAIN(tst_ResultsPrintout)
#include "tst_ResultsPrintout.moc"
