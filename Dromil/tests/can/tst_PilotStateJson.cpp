/*
 * Pins down the conversion of the pilot state to and from JSON text. Writing turns a value without
 * a name of its own into the SNA text. Reading tells apart an unknown text, which gives SNA, and a
 * value that isn't text, which leaves the caller's variable alone.
 */
#include "drivers/deviceDrivers/PilotState.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_PilotStateJson : public QObject
{
    Q_OBJECT

private slots:
    void write_data();
    void write();
    void read_data();
    void read();
};

void tst_PilotStateJson::write_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("ready") << 0u << "PILOT STATE READY";
    QTest::newRow("idle") << 1u << "PILOT STATE IDLE";
    QTest::newRow("faulted") << 2u << "PILOT STATE FAULTED";
    QTest::newRow("sna") << 3u << "PILOT STATE SNA";
    // 9 has no name, so it's written like 3 and would be read back as 3.
    QTest::newRow("outside the table") << 9u << "PILOT STATE SNA";
}

void tst_PilotStateJson::write()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(toQJsonValue(static_cast<PILOT_STATE>(value)), QJsonValue(text));
}

void tst_PilotStateJson::read_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("idle") << QJsonValue("PILOT STATE IDLE") << 1u;
    QTest::newRow("faulted") << QJsonValue("PILOT STATE FAULTED") << 2u;
    QTest::newRow("ready") << QJsonValue("PILOT STATE READY") << 0u;
    // The match is case sensitive: lower-case "ready" gives 3, not 0.
    QTest::newRow("case differs: not available") << QJsonValue("pilot state ready") << 3u;
    QTest::newRow("unknown text") << QJsonValue("CHARGING") << 3u;
    QTest::newRow("a number leaves it") << QJsonValue(1) << 2u;
    QTest::newRow("null leaves it") << QJsonValue() << 2u;
}

void tst_PilotStateJson::read()
{
    QFETCH(QJsonValue, json);
    QFETCH(quint32, expected);
    // Starts as 2, so a variable left alone (2) differs from one set by an unknown text (3).
    PILOT_STATE state = PILOT_STATE_FAULTED;
    fromQJsonVal(json, state);
    QCOMPARE(static_cast<quint32>(state), expected);
}

ORVANE_TEST_GUILESS_MAIN(tst_PilotStateJson)
#include "tst_PilotStateJson.moc"
