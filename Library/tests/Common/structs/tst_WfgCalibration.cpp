/*
 * Checks how WfgCalibration and its channel list are read from JSON, validated and written back.
 * Reading is lenient: wrong kinds of value fall back to defaults and unknown channel types are
 * kept, so it is isValid() that reports them. The helpers above the class build channels that pass
 * validation, and the rows then spoil one property at a time. Channels refer to each other by
 * index, so their order and number matter throughout.
 */
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

using Chan = WfgCalibration::WfgChanCalibration;
// Lets QTest carry a QVector<Chan> as a data column.
Q_DECLARE_METATYPE(Chan)

namespace {
// Text that does not parse yields an empty object, hence a calibration made of defaults.
WfgCalibration read(const char* text)
{
    return WfgCalibration(QJsonDocument::fromJson(text).object());
}

// The default arguments give a sound voltage or current channel. A priCurrentChan of 0 does no
// harm there, because validation looks at it for parallel channels.
Chan channel(Chan::WfgChannelTypes type, double engUnits = 1.0, int priCurrentChan = 0)
{
    Chan chan;
    chan.type = type;
    chan.engUnits = engUnits;
    chan.priCurrentChan = priCurrentChan;
    return chan;
}

// The six channels of a generator: three voltages, three currents.
QVector<Chan> sixChannels()
{
    // Indices 0 to 2 are voltages and 3 to 5 currents; the parallel rows in isValid_data() count
    // on these positions.
    return {channel(Chan::WfgVoltageChannel), channel(Chan::WfgVoltageChannel), channel(Chan::WfgVoltageChannel),
            channel(Chan::WfgCurrentChannel), channel(Chan::WfgCurrentChannel), channel(Chan::WfgCurrentChannel)};
}
}

class tst_WfgCalibration : public QObject
{
    Q_OBJECT

private slots:
    void shippedFileSpellsRevAsVersion();
    void calibratedFlag_data();
    void calibratedFlag();
    void channelList();
    void channelType();
    void isValid_data();
    void isValid();
    void roundTrip();
};

void tst_WfgCalibration::shippedFileSpellsRevAsVersion()
{
    const WfgCalibration cal = read(R"({"version":"2.0.0r","board":"WFG","chan":[{"type":3,"engUnits":2.5}]})");
    // The text says 2.0.0r under "version", but that key does not feed rev, which keeps its
    // default.
    QCOMPARE(cal.rev, Version(1, 0, 0, 'r'));
    QCOMPARE(cal.board, QString("WFG"));
    QCOMPARE(cal.chan.size(), 1);
    QCOMPARE(cal.chan.at(0).type, Chan::WfgParallelCurrentChannel);
    QCOMPARE(cal.chan.at(0).engUnits, 2.5);
    QCOMPARE(cal.chan.at(0).priCurrentChan, 0);
}

void tst_WfgCalibration::calibratedFlag_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("calibrated");
    QTest::newRow("number 1") << QByteArray(R"({"calibrated":1})") << true;
    // Every number but 0 counts as true; converting to an integer first would turn 0.5 into false.
    QTest::newRow("number 0.5") << QByteArray(R"({"calibrated":0.5})") << true;
    QTest::newRow("number 0") << QByteArray(R"({"calibrated":0})") << false;
    QTest::newRow("boolean") << QByteArray(R"({"calibrated":true})") << true;
    QTest::newRow("text") << QByteArray(R"({"calibrated":"true"})") << false;
}

void tst_WfgCalibration::calibratedFlag()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, calibrated);
    QCOMPARE(read(json.constData()).calibrated, calibrated);
}

void tst_WfgCalibration::channelList()
{
    QVERIFY(read(R"({"chan":{"type":1}})").chan.isEmpty());
    QCOMPARE(read(R"({"chan":[{"type":1},{"type":2}]})").chan.size(), 2);
    // The 5 is not skipped but becomes a default channel, so the channels after a bad entry would
    // keep the indices that priCurrentChan refers to.
    QCOMPARE(read(R"({"chan":[{"type":1}, 5]})").chan.at(1), Chan());
}

void tst_WfgCalibration::channelType()
{
    // An unknown type keeps its number instead of turning into an empty channel, which leaves it
    // for isValid() to report.
    QCOMPARE(quint32(read(R"({"chan":[{"type":7}]})").chan.at(0).type), 7u);
    const Chan negative = read(R"({"chan":[{"type":-1}]})").chan.at(0);
    // The type is unsigned and 32 bits wide, so -1 turns into 4294967295 and is refused as unknown
    // like any other large number.
    QCOMPARE(quint32(negative.type), 0xFFFFFFFFu);
    QCOMPARE(negative.isValid().toString(), ErrorCodeString(ERR_BAD_DATA, "Unknown chan type").toString());
    QCOMPARE(read(R"({"chan":[{"type":"2"}]})").chan.at(0).type, Chan::WfgEmptyChannel);
}

void tst_WfgCalibration::isValid_data()
{
    QTest::addColumn<QVector<Chan>>("channels");
    QTest::addColumn<QString>("message");

    QTest::newRow("no channels") << QVector<Chan>() << "";
    QTest::newRow("six sound channels") << sixChannels() << "";
    QTest::newRow("unknown type") << QVector<Chan>{channel(Chan::WfgChannelTypes(7))} << "Unknown chan type";
    // The scale is required even of a channel that is otherwise empty.
    QTest::newRow("empty channel without scale")
        << QVector<Chan>{channel(Chan::WfgEmptyChannel, 0)} << "engUnits must be > 0";
    // Comparisons with NaN are false, so a check written as "engUnits <= 0" would let it through;
    // the condition has to demand that engUnits > 0 holds.
    QTest::newRow("NaN scale") << QVector<Chan>{channel(Chan::WfgVoltageChannel, qQNaN())}
                               << "engUnits must be > 0";

    QVector<Chan> parallel = sixChannels();
    // Channel 5 now runs parallel to channel 3, the first of the currents.
    parallel[5] = channel(Chan::WfgParallelCurrentChannel, 1.0, 3);
    QTest::newRow("parallel to a current channel") << parallel << "";
    // With six channels the last index is 5, so 6 is the first one out of bounds.
    parallel[5].priCurrentChan = 6;
    QTest::newRow("parallel past the end") << parallel << "Wfg priCurrentChan is out of bounds";
    parallel[5].priCurrentChan = -1;
    QTest::newRow("parallel before the start") << parallel << "Wfg priCurrentChan is out of bounds";
    // Index 5 is within bounds, but the channel there is itself of the parallel type, which does
    // not count as a current channel.
    parallel[5].priCurrentChan = 5;
    QTest::newRow("parallel to itself") << parallel << "Wfg priCurrentChan is not a current channel";
    parallel[5].priCurrentChan = 0;
    QTest::newRow("parallel to a voltage channel") << parallel << "Wfg priCurrentChan is not a current channel";

    QVector<Chan> twoFaults = sixChannels();
    // Channel 2 has a bad scale and channel 4 a bad reference. The message of channel 2 is
    // expected, so the first faulty channel decides.
    twoFaults[2].engUnits = -1;
    twoFaults[4] = channel(Chan::WfgParallelCurrentChannel, 1.0, 9);
    QTest::newRow("channels checked in order") << twoFaults << "engUnits must be > 0";
}

void tst_WfgCalibration::isValid()
{
    QFETCH(QVector<Chan>, channels);
    QFETCH(QString, message);
    WfgCalibration cal;
    cal.chan = channels;
    const ErrorCodeString expected = message.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, message);
    QCOMPARE(cal.isValid().toString(), expected.toString());
}

void tst_WfgCalibration::roundTrip()
{
    const WfgCalibration empty;
    // A null date is written as an empty string and must come back null for the two calibrations
    // to be equal.
    QCOMPARE(empty.toJsonObj().value("calDateTime"), QJsonValue(""));
    const WfgCalibration emptyBack(QJsonDocument::fromJson(QJsonDocument(empty.toJsonObj()).toJson()).object());
    QVERIFY(emptyBack.calDateTime.isNull());
    QCOMPARE(emptyBack, empty);

    WfgCalibration cal;
    cal.board = "Generator";
    cal.model = "Ludran4";
    cal.serial = "12345-67-8901";
    // The 9 milliseconds must survive the trip as well, or the comparison with the original fails.
    cal.calDateTime = QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8, 9), Qt::UTC);
    cal.calibrated = true;
    cal.chan = sixChannels();
    cal.chan[1].phaseCorrection = -0.125;
    cal.chan[5] = channel(Chan::WfgParallelCurrentChannel, 3.75, 4);
    const WfgCalibration back(QJsonDocument::fromJson(QJsonDocument(cal.toJsonObj()).toJson()).object());
    QCOMPARE(back, cal);

    WfgCalibration swapped = cal;
    // The same six channels in another order make a different calibration.
    std::swap(swapped.chan[0], swapped.chan[5]);
    QVERIFY(swapped != cal);
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgCalibration)
#include "tst_WfgCalibration.moc"
