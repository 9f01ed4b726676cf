/*
 * Reads fault plans from JSON against a small catalogue and applies them to a simulated I2C chip
 * and a plain flag. A plan is either a list of catalogue names or an object whose members switch a
 * name on or off, narrow it, or describe a fault in full. Reading turns each into a device, a kind
 * and a narrowing; applying hands them to the targets and clears what the plan before had set.
 */
#include "Sim/SimFaultPlan.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimFaultTargets.h"
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimSpiBusModel.h"
#include "helpers/SimRegisterChip.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Shared by all tests and built once. Two faults can be asked for by name alone; adc has kinds but
// no named fault, so an entry for it has to give device and kind itself.
const SimFaultCatalogue& planCatalogue()
{
    static const SimFaultCatalogue catalogue = [] {
        SimFaultCatalogue c;
        c.addDevice(QStringLiteral("sensor"), SimFaultCatalogue::i2cChipKinds());
        c.addDevice(QStringLiteral("adc"), SimFaultCatalogue::spiChipKinds());
        c.addDevice(QStringLiteral("core"), {{QStringLiteral("stall"), {}}});
        c.addNamed(QStringLiteral("sensorGone"), QStringLiteral("sensor"), QStringLiteral("noAck"), QString());
        c.addNamed(QStringLiteral("stall"), QStringLiteral("core"), QStringLiteral("stall"), QString());
        return c;
    }();
    return catalogue;
}

// Wraps the text in an object because the faults may be a list or an object, and read takes either
// as a JSON value. If read refuses them, the error is logged and the plan comes back empty, since
// a refused read changes nothing.
SimFaultPlan planOf(const QByteArray& json)
{
    SimFaultPlan plan;
    const QJsonDocument document = QJsonDocument::fromJson("{\"faults\": " + json + "}");
    const ErrorCodeString error = plan.read(document.object().value("faults"), planCatalogue());
    if (error.errorCode != ERR_NONE)
        qWarning() << error.toString();
    return plan;
}

// Reads one byte from the sensor's address and tells whether the bus carried it out. Each call is
// one transaction and moves on a fault that counts them, so the number and order of calls matter
// in the test below.
bool sensorAnswers(SimI2cBusModel& bus)
{
    QByteArray rx(1, '\0');
    I2cMessage message;
    message.address = 0x48;
    message.read = true;
    message.length = 1;
    message.readData = reinterpret_cast<quint8*>(rx.data());
    return bus.transfer(&message, 1);
}
}

class tst_SimFaultPlan : public QObject
{
    Q_OBJECT

private slots:
    void namesAndEntriesRead_data();
    void namesAndEntriesRead();
    void writtenAndReadBack();
    void refusedPlanLeavesTheOldOne();
    void targetsTakeAndClear();
};

void tst_SimFaultPlan::namesAndEntriesRead_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("after"); // of the first fault
    QTest::newRow("names") << QByteArray(R"(["sensorGone", "stall"])") << QStringList{"sensor", "core"} << 0;
    QTest::newRow("a name switched on") << QByteArray(R"({"stall": true})") << QStringList{"core"} << 0;
    // A name set to false is left out of the plan, not kept as a fault that is off.
    QTest::newRow("a name switched off") << QByteArray(R"({"stall": false})") << QStringList{} << 0;
    // Device and kind still come from the catalogue; the object only adds the narrowing.
    QTest::newRow("a name narrowed") << QByteArray(R"({"sensorGone": {"after": 3}})") << QStringList{"sensor"} << 3;
    QTest::newRow("a name of one's own")
        << QByteArray(R"({"adcLate": {"device": "adc", "kind": "ioError", "command": 1, "after": 2}})")
        << QStringList{"adc"} << 2;
    QTest::newRow("none") << QByteArray("[]") << QStringList{} << 0;
}

void tst_SimFaultPlan::namesAndEntriesRead()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, devices);
    QFETCH(int, after);
    const SimFaultPlan plan = planOf(json);
    QStringList read;
    for (const SimFaultSetting& setting : plan.faults())
        read << setting.device;
    QCOMPARE(read, devices);
    // The rows without faults have no first element to look at.
    if (!plan.isEmpty())
        QCOMPARE(plan.faults().first().narrowing.skip, after);
}

void tst_SimFaultPlan::writtenAndReadBack()
{
    // One fault by name alone and one with every narrowing set, so a field lost in writing or
    // reading would make the two plans differ.
    const SimFaultPlan plan =
        planOf(R"({"stall": true, "late": {"device": "sensor", "kind": "noAck", "command": 0, "after": 1, "times": 2}})");
    QCOMPARE(plan.faults().size(), 2);
    SimFaultPlan back;
    QCOMPARE(back.read(plan.toJson(), planCatalogue()), ErrorCodeString());
    QCOMPARE(back, plan);
}

void tst_SimFaultPlan::refusedPlanLeavesTheOldOne()
{
    SimFaultPlan plan = planOf(R"(["stall"])");
    // The valid name stands before the unknown one: if read stored entries as it went, sensorGone
    // would already be in the plan when nope is refused.
    QCOMPARE(plan.read(QJsonArray{"sensorGone", "nope"}, planCatalogue()).errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(plan, planOf(R"(["stall"])"));
}

// A plan applied in place of another clears what the other switched on.
void tst_SimFaultPlan::targetsTakeAndClear()
{
    const auto bus = std::make_shared<SimI2cBusModel>();
    bus->addDevice(0x48, std::make_shared<SimRegisterChip>());
    bool stalled = false;
    SimFaultTargets targets;
    targets.addI2cChip("sensor", bus, {0x48});
    targets.add("core", [&stalled](const SimFaultSetting&) { stalled = true; }, [&stalled] { stalled = false; });

    targets.apply(planOf(R"(["sensorGone", "stall"])"));
    QVERIFY(!sensorAnswers(*bus));
    QVERIFY(stalled);

    // With after 1 and times 1 the first read passes, the second fails and the third passes again.
    // The flag is cleared because this plan no longer names the core.
    targets.apply(planOf(R"({"sensorGone": {"after": 1, "times": 1}})"));
    QVERIFY(!stalled);
    QVERIFY(sensorAnswers(*bus));
    QVERIFY(!sensorAnswers(*bus));
    QVERIFY(sensorAnswers(*bus));

    // The catalogue knows adc, so the plan is read, but no such target was added. apply then warns
    // and carries on instead of stopping.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No simulated device \"adc\""));
    targets.apply(planOf(R"({"adcGone": {"device": "adc", "kind": "vanished"}})"));
    QVERIFY(sensorAnswers(*bus));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimFaultPlan)
#include "tst_SimFaultPlan.moc"
