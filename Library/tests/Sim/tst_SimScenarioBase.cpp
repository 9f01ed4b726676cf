/*
 * Checks how a scenario is read from JSON, written back and refused, using a small scenario with a
 * member of every kind. Its members() list ties JSON keys to fields with their limits, and the
 * base class uses that list for both directions and for naming the key in an error. Faults are
 * read beside the members and are matched against the scenario's catalogue. The file tests stand
 * apart: they call the static readFileObject(), which knows size and JSON syntax but no members.
 */
#include "Sim/SimScenarioBase.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
// A scenario of every kind of member, the way a program's lists its own.
class TinyScenario : public SimScenarioBase
{
public:
    // The defaults lie within the limits given in members(), so an empty object is a valid step.
    struct Step
    {
        qint32 order = 2;
        double share = 0;
    };

    const SimFaultCatalogue& faultCatalogue() const override
    {
        // Built on the first call and then shared by all scenarios of this type, which lets the
        // method return a reference.
        static const SimFaultCatalogue catalogue = [] {
            SimFaultCatalogue c;
            c.addDevice(QStringLiteral("chip"), SimFaultCatalogue::i2cChipKinds());
            c.addDevice(QStringLiteral("core"), {{QStringLiteral("stall"), {}}});
            // The short name a file can use alone: "stall" in the faults list stands for the kind
            // stall on the device core.
            c.addNamed(QStringLiteral("stall"), QStringLiteral("core"), QStringLiteral("stall"), QString());
            return c;
        }();
        return catalogue;
    }

    double level = 5;
    qint32 count = 1;
    bool on = false;
    QString mode = QStringLiteral("a");
    double gain = 1;
    double pair[2] = {0, 0};
    QVector<Step> steps;
    // NaN stands for no value. It is written to the file as null.
    double reading = std::numeric_limits<double>::quiet_NaN();

protected:
    // Each entry is bound to the field itself, so reading JSON stores straight into this object. A
    // field left out here would be neither read nor written, and its key would be refused as
    // unknown.
    QVector<SimScenarioMember> members() override
    {
        using M = SimScenarioMember;
        // Limits are inclusive: count takes both 1 and 3. M::positive is the exception, as it
        // refuses 0 itself. The function given to list() supplies the entries for each step, and
        // the 2 before it is the most steps allowed.
        return {M::number(QStringLiteral("level"), level, 0, 10),
                M::integer(QStringLiteral("count"), count, 1, 3),
                M::boolean(QStringLiteral("on"), on),
                M::text(QStringLiteral("mode"), mode, {QStringLiteral("a"), QStringLiteral("b")}),
                M::object(QStringLiteral("inner"), {M::number(QStringLiteral("gain"), gain, M::positive)}),
                M::array(QStringLiteral("pair"), {M::number(QString(), pair[0]), M::number(QString(), pair[1])}, true),
                M::list<Step>(QStringLiteral("steps"), steps, 2, [](Step& step) -> QVector<SimScenarioMember> {
                    return {M::integer(QStringLiteral("order"), step.order, 2, 5),
                            M::number(QStringLiteral("share"), step.share, 0)};
                }),
                M::optionalNumber(QStringLiteral("reading"), reading, -10, 10)};
    }
};

// Text that is no JSON object becomes an empty object here, which reads as a scenario with nothing
// set. A slip in a test's JSON therefore gives no parse error; syntax is the subject of
// fileBound().
ErrorCodeString readText(TinyScenario& scenario, const QByteArray& json)
{
    return scenario.readJson(QJsonDocument::fromJson(json).object());
}
}

class tst_SimScenarioBase : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryKindAndKeepsWhatIsAbsent();
    void writtenAndReadBack();
    void optionalNumberIsNullInTheFile();
    void refusedNamingTheKey_data();
    void refusedNamingTheKey();
    void fileBound_data();
    void fileBound();
};

void tst_SimScenarioBase::readsEveryKindAndKeepsWhatIsAbsent()
{
    TinyScenario s;
    QCOMPARE(readText(s, R"({"level": 7.5, "on": true, "inner": {}, "pair": [1, -2],
                             "steps": [{"order": 3, "share": 0.5}], "faults": ["stall"]})"),
             ErrorCodeString());
    QCOMPARE(s.level, 7.5);
    // The JSON has no count and no mode, and its inner object is empty, so these three keep the
    // values they started with. Absent is not an error and resets nothing.
    QCOMPARE(s.count, 1);
    QVERIFY(s.on);
    QCOMPARE(s.mode, QString("a"));
    QCOMPARE(s.gain, 1.0);
    QCOMPARE(s.pair[1], -2.0);
    QCOMPARE(s.steps.size(), 1);
    QCOMPARE(s.steps.at(0).order, 3);
    QCOMPARE(s.faults.faults().size(), 1);
    // The list held only the name; the device comes from the catalogue's entry for it.
    QCOMPARE(s.faults.faults().at(0).device, QString("core"));
}

void tst_SimScenarioBase::writtenAndReadBack()
{
    TinyScenario s;
    QCOMPARE(readText(s, R"({"level": 0.1, "count": 3, "mode": "b", "inner": {"gain": 2e-9},
                             "steps": [{"order": 5}, {"order": 2, "share": 1}],
                             "faults": {"late": {"device": "chip", "kind": "noAck", "after": 2, "times": 1}}})"),
             ErrorCodeString());
    const QJsonObject written = s.writeJson();
    // A scenario with defaults, so whatever differs from them can only have come from the written
    // object.
    TinyScenario back;
    QCOMPARE(back.readJson(written), ErrorCodeString());
    QCOMPARE(back.writeJson(), written);
    QCOMPARE(back.faults, s.faults);
    // Checked in the written object itself, because the comparison of the two objects would also
    // hold if both had rounded the small number alike.
    QCOMPARE(written.value("inner").toObject().value("gain").toDouble(), 2e-9);
}

// No value is null in the file, and a file's null takes a number back.
void tst_SimScenarioBase::optionalNumberIsNullInTheFile()
{
    TinyScenario s;
    // JSON has no NaN, so the key is written with null instead of being left out.
    QCOMPARE(s.writeJson().value("reading"), QJsonValue(QJsonValue::Null));
    QCOMPARE(readText(s, R"({"reading": -2.5})"), ErrorCodeString());
    QCOMPARE(s.reading, -2.5);
    QCOMPARE(s.writeJson().value("reading"), QJsonValue(-2.5));
    QCOMPARE(readText(s, R"({"reading": null})"), ErrorCodeString());
    // NaN is unequal even to itself, so a plain comparison could not show it.
    QVERIFY(std::isnan(s.reading));
    TinyScenario back;
    // Set to a number first. With the default NaN the check below would pass even if null were
    // ignored.
    back.reading = 1;
    QCOMPARE(back.readJson(s.writeJson()), ErrorCodeString());
    QVERIFY(std::isnan(back.reading));
}

// Each row breaks one rule, and the expected text begins with the path to the place: a dot before
// a key inside an object, an index in brackets for a list element, as in steps[1].order.
void tst_SimScenarioBase::refusedNamingTheKey_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key"); // the error starts with it
    QTest::newRow("unknown key") << QByteArray(R"({"levle": 1})") << "levle: unknown key";
    QTest::newRow("unknown key in an object") << QByteArray(R"({"inner": {"gian": 1}})") << "inner.gian: unknown key";
    QTest::newRow("text for a number") << QByteArray(R"({"level": "5"})") << "level: must be a number";
    QTest::newRow("number for a flag") << QByteArray(R"({"on": 1})") << "on: must be true or false";
    // JSON numbers are doubles, so 1.5 reaches an integer member and must be refused there, not
    // cut to 1.
    QTest::newRow("fraction for a whole number") << QByteArray(R"({"count": 1.5})") << "count: must be a whole";
    QTest::newRow("number for an object") << QByteArray(R"({"inner": 3})") << "inner: must be an object";
    QTest::newRow("above the range") << QByteArray(R"({"level": 10.5})") << "level: must be 0 to 10";
    QTest::newRow("below the range") << QByteArray(R"({"count": 0})") << "count: must be 1 to 3";
    QTest::newRow("zero where positive") << QByteArray(R"({"inner": {"gain": 0}})") << "inner.gain: must be above 0";
    QTest::newRow("text out of its list") << QByteArray(R"({"mode": "c"})") << "mode: must be one of a, b";
    QTest::newRow("text for an optional number") << QByteArray(R"({"reading": "none"})")
                                                 << "reading: must be a number or null";
    QTest::newRow("optional number out of range") << QByteArray(R"({"reading": 10.5})") << "reading: must be -10 to 10";
    QTest::newRow("array element") << QByteArray(R"({"pair": [1, "x"]})") << "pair[1]: must be a number";
    QTest::newRow("array short") << QByteArray(R"({"pair": [1]})") << "pair: must be a list of 2";
    QTest::newRow("list element") << QByteArray(R"({"steps": [{"order": 2}, {"order": 9}]})")
                                  << "steps[1].order: must be 2 to 5";
    // Each empty step is valid by its defaults, so only their number, three where two are allowed,
    // is refused.
    QTest::newRow("list too long") << QByteArray(R"({"steps": [{}, {}, {}]})") << "steps: holds more than 2";
    QTest::newRow("fault of no name") << QByteArray(R"({"faults": ["nope"]})") << "faults[0]: no fault is named";
    QTest::newRow("fault device") << QByteArray(R"({"faults": {"x": {"device": "disk", "kind": "full"}}})")
                                  << "faults.x.device: must be one of chip, core";
    // Kinds belong to a device: stall exists for core, but chip does not have it.
    QTest::newRow("fault kind") << QByteArray(R"({"faults": {"x": {"device": "chip", "kind": "stall"}}})")
                                << "faults.x.kind: must be one of noAck";
    QTest::newRow("fault without kind") << QByteArray(R"({"faults": {"x": {"device": "chip"}}})")
                                        << "faults.x.kind: must be a text";
    // An object under a catalogue name adds conditions to that fault. The kind stall was declared
    // without any, so "after" is refused although the key itself is known.
    QTest::newRow("narrowing the kind does not take")
        << QByteArray(R"({"faults": {"stall": {"after": 2}}})") << "faults.stall.after: the kind \"stall\" takes no";
    QTest::newRow("no times") << QByteArray(R"({"faults": {"x": {"device": "chip", "kind": "noAck", "times": 0}}})")
                              << "faults.x.times: must be 1 to";
    QTest::newRow("command past a byte")
        << QByteArray(R"({"faults": {"x": {"device": "chip", "kind": "noAck", "command": 256}}})")
        << "faults.x.command: must be 0 to 255";
    QTest::newRow("unknown fault key") << QByteArray(R"({"faults": {"stall": {"when": 1}}})")
                                       << "faults.stall.when: unknown key";
    // True switches on a fault by its name, which only works for names in the catalogue.
    QTest::newRow("unknown name switched on") << QByteArray(R"({"faults": {"x": true}})") << "faults.x: no fault";
    QTest::newRow("faults of another type") << QByteArray(R"({"faults": "stall"})") << "faults: must be a list";
}

void tst_SimScenarioBase::refusedNamingTheKey()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    TinyScenario s;
    const ErrorCodeString error = readText(s, json);
    QCOMPARE(error.errorCode, qint32(ERR_BAD_DATA));
    // Only the start is compared, so a row can stop before the part of a message that lists
    // further choices or limits.
    QVERIFY2(error.errorString.startsWith(key), qPrintable(error.errorString));
}

void tst_SimScenarioBase::fileBound_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Spaces are valid JSON: only the size refuses it.
    QTest::newRow("at the bound") << QByteArray("{}").append(QByteArray(SimScenarioBase::maxFileSize - 2, ' '))
                                  << int(ERR_NONE) << "";
    QTest::newRow("a byte above") << QByteArray("{}").append(QByteArray(SimScenarioBase::maxFileSize - 1, ' '))
                                  << int(ERR_BAD_DATA) << "Scenario file is larger than 65536 bytes";
    QTest::newRow("no object") << QByteArray("[]") << int(ERR_BAD_DATA) << "Scenario file is no JSON object";
    QTest::newRow("not JSON") << QByteArray("{\"level\": 1,}") << int(ERR_BAD_DATA) << "Scenario file is no JSON object";
    // Qt's parser would keep the last and leak the first.
    QTest::newRow("a key twice, a list first")
        << QByteArray(R"({"":[{}],"":[]})") << int(ERR_BAD_DATA)
        << "Scenario file refused: Bad data: key \"\" given twice in one object";
    QTest::newRow("a key twice, deeper")
        << QByteArray(R"({"inner": {"gain": 1, "gain": 2}})") << int(ERR_BAD_DATA)
        << "Scenario file refused: Bad data: key \"gain\" given twice in one object";
    // As many containers as the bound holds: the parser's budget refuses no file.
    QByteArray containers("{\"steps\":[{}");
    // The text starts at 12 bytes and grows by 3 until it reaches at least 65531. It stops at
    // 65532, and the closing two bytes make 65534, still within the bound. The list is far longer
    // than the scenario's two steps, which does not matter because no members are checked here.
    while (containers.size() < SimScenarioBase::maxFileSize - 5)
        containers.append(",{}");
    QTest::newRow("containers up to the bound") << containers.append("]}") << int(ERR_NONE) << "";
}

void tst_SimScenarioBase::fileBound()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile file(dir.filePath("scenario.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed before reading, so that buffered bytes are in the file and its size is the one the
    // row means.
    file.close();
    QJsonObject object;
    const ErrorCodeString error = SimScenarioBase::readFileObject(file.fileName(), object);
    QCOMPARE(error.errorCode, qint32(code));
    // An empty message marks the rows that succeed, where the code alone is compared.
    if (!message.isEmpty())
        QVERIFY2(error.errorString.startsWith(message), qPrintable(error.errorString));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimScenarioBase)
#include "tst_SimScenarioBase.moc"
