/*
 * Checks how WfgChannelData and the six-channel WfgCdefs are written to JSON and read back. The
 * channel type decides which keys are used: harmonics for types 1 and 2, sample points for type 3,
 * and just the common keys otherwise. What a type does not use is dropped on writing and ignored
 * on reading, while equality still looks at it. A channel therefore survives the round trip only
 * when its unused fields are empty.
 */
#include "Common/structs/WfgCdefs.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(WfgChannelData)

namespace {
// Two entries that are not zero are enough to show whether harmonics were kept; the rest stay at
// their defaults.
MetHarmonics someHarmonics()
{
    MetHarmonics h;
    h[1] = Complex(1, 0);
    h[3] = Complex(0.1, 120);
    return h;
}

QJsonObject parseObject(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}
}

class tst_WfgCdefs : public QObject
{
    Q_OBJECT

private slots:
    void channelByType_data();
    void channelByType();
    void readIgnoresForeignKeys();
    void cdefs();
};

// Which keys each type writes, and whether the channel survives the round trip.
void tst_WfgCdefs::channelByType_data()
{
    QTest::addColumn<WfgChannelData>("channel");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("roundTrips");

    const QVector<double> points{0, 1, 0, -1};
    // Fills harmonics and points whatever the type is. The rows below then clear what the type
    // does not write, since leftovers would not come back from JSON.
    const auto make = [&](quint32 type) {
        return WfgChannelData(static_cast<WfgChannelData::ChannelType>(type), 120, -30, someHarmonics(), points);
    };
    // The sine itself comes back, but the harmonics and points set by make() are lost, so the
    // result must differ from the original.
    QTest::newRow("pure sine drops harmonics and points") << make(0) << QStringList{"phase", "rms", "type"} << false;
    QTest::newRow("pure sine alone") << WfgChannelData(WfgChannelData::WFG_CHAN_DATA_PURE_SINE, 1, 2, {}, {})
                                     << QStringList{"phase", "rms", "type"} << true;
    WfgChannelData ampPhase = make(1);
    ampPhase.dataPoints.clear();
    QTest::newRow("amplitude and phase") << ampPhase << QStringList{"harms", "phase", "rms", "type"} << true;
    WfgChannelData fourier = make(2);
    fourier.dataPoints.clear();
    QTest::newRow("fourier") << fourier << QStringList{"harms", "phase", "rms", "type"} << true;
    WfgChannelData pointsOnly = make(3);
    pointsOnly.harms = MetHarmonics();
    QTest::newRow("points") << pointsOnly << QStringList{"dataPoints", "phase", "rms", "type"} << true;
    // An unknown type keeps its number and is written with the common keys alone.
    QTest::newRow("type 9") << WfgChannelData(static_cast<WfgChannelData::ChannelType>(9), 1, 2, {}, {})
                            << QStringList{"phase", "rms", "type"} << true;
}

void tst_WfgCdefs::channelByType()
{
    QFETCH(WfgChannelData, channel);
    QFETCH(QStringList, keys);
    QFETCH(bool, roundTrips);
    const QJsonObject json = channel.toJsonObj();
    // QJsonObject returns its keys sorted, so the expected lists must be alphabetical.
    QCOMPARE(json.keys(), keys);
    QCOMPARE(json.value("type"), QJsonValue(double(channel.type)));
    const WfgChannelData back(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
    QCOMPARE(back == channel, roundTrips);
    QCOMPARE(back.type, channel.type);
}

void tst_WfgCdefs::readIgnoresForeignKeys()
{
    // Type 3 reads points, so the harmonics given here are ignored, and the missing points leave
    // an empty list.
    const WfgChannelData points(parseObject(R"({"type": 3, "harms": [[1, 2]], "rms": 5})"));
    QCOMPARE(points.harms, MetHarmonics());
    QVERIFY(points.dataPoints.isEmpty());
    QCOMPARE(points.rms, 5.0);

    // Type 1 does read harmonics, but a list of fifty is refused as a whole: not even its leading
    // entries are taken over.
    QJsonArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(QJsonArray{1, 1});
    QJsonObject ampPhase{{"type", 1}, {"harms", fifty}, {"dataPoints", QJsonArray{1, 2}}};
    const WfgChannelData short50(ampPhase);
    QCOMPARE(short50.harms, MetHarmonics());
    QVERIFY(short50.dataPoints.isEmpty());

    const WfgChannelData typeAsText(parseObject(R"({"type": "1", "rms": "x", "phase": 3})"));
    // Text is not converted to a number, so the type falls back to 0, the pure sine, even though
    // the string says 1.
    QCOMPARE(typeAsText.type, WfgChannelData::WFG_CHAN_DATA_PURE_SINE);
    QCOMPARE(typeAsText.rms, 0.0);
    QCOMPARE(typeAsText.phase, 3.0);
}

void tst_WfgCdefs::cdefs()
{
    WfgCdefs defs;
    defs.chan[1] = WfgChannelData(WfgChannelData::WFG_CHAN_DATA_FOURIER, 5, 90, someHarmonics(), {});
    defs.chan[5] = WfgChannelData(WfgChannelData::WFG_CHAN_DATA_POINTS, 1, 0, {}, {0.5, -0.5});
    const QJsonObject json = defs.toJsonObj();
    QCOMPARE(json.keys(), QStringList{"chan"});
    QCOMPARE(json.value("chan").toArray().size(), 6);
    QCOMPARE(WfgCdefs(json), defs);

    QJsonArray five = json.value("chan").toArray();
    five.removeLast();
    // The shortened list still holds the Fourier channel at index 1. Equality with the defaults
    // shows that a list of the wrong length is dropped entirely and not read in part.
    QCOMPARE(WfgCdefs(QJsonObject{{"chan", five}}), WfgCdefs());
    QCOMPARE(WfgCdefs(QJsonObject{{"chan", 3}}), WfgCdefs());

    // dataPoints take part in equality even on a pure sine.
    WfgCdefs other;
    other.chan[3].dataPoints = {1};
    QVERIFY(other != WfgCdefs());
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgCdefs)
#include "tst_WfgCdefs.moc"
