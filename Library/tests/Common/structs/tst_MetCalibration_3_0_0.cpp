/*
 * Checks the 3.0.0 calibration layout: its defaults, JSON reading and writing, the choice between
 * reading directly and converting from the older layout, validation, and equality. Small builders
 * make points, grids and channels, from which a valid three-channel record is put together; the
 * validation rows break one copy of it each. Being valid and being fully calibrated are separate
 * questions, and an empty record at the current revision answers yes to both. That is why input
 * that cannot be converted has to end up with a revision that does not match.
 */
#include "Common/structs/MetCalibration_3_0_0.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>

using Cal = MetCalibration_3_0_0;

namespace {
QJsonObject parseCalibrationObject(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

Cal::MetCalPoint point(double x, double y)
{
    // Only the grid position is set; the corrections keep their defaults, since the grid checks
    // look at rmsX and rmsY.
    Cal::MetCalPoint p;
    p.rmsX = x;
    p.rmsY = y;
    return p;
}

// A valid grid: one row per x value, one column per y value.
QVector<QVector<Cal::MetCalPoint>> grid(const QVector<double>& xs, const QVector<double>& ys)
{
    // For example, xs {60, 120} and ys {0.01, 0.5, 5} give two rows of three points. rmsX is the
    // same along a row and rmsY the same down a column. Unsorted or repeated input is passed on as
    // it is, which the failing rows use.
    QVector<QVector<Cal::MetCalPoint>> rows;
    for (double x : xs) {
        QVector<Cal::MetCalPoint> row;
        for (double y : ys)
            row.append(point(x, y));
        rows.append(row);
    }
    return rows;
}

QVector<Cal::MetTempCor> temps(const QVector<double>& values)
{
    QVector<Cal::MetTempCor> list;
    for (double t : values) {
        Cal::MetTempCor c;
        c.temp = t;
        list.append(c);
    }
    return list;
}

Cal::MetChanCalibration channel(Cal::ChannelType type, qint32 index, double gain = 2.0)
{
    // The default gain of 2 differs from the gain of 1 that an untouched channel has.
    Cal::MetChanCalibration c;
    c.chanType = type;
    c._chanIndex = index;
    c.engCoef[1] = gain;
    return c;
}

// Voltage, current, current: calibrated and valid.
Cal threeChannels()
{
    Cal cal;
    // The order matters to the validation rows: neutral index 0 hits a voltage channel, 1 and 2
    // hit current channels, and 3 is the first index out of range.
    cal.chan = {channel(Cal::MetVoltageChannel, 0), channel(Cal::MetCurrentChannel, 1),
                channel(Cal::MetCurrentChannel, 2)};
    return cal;
}

Cal populated()
{
    Cal cal = threeChannels();
    // The date is held in local time with milliseconds, so the round trip has to keep the instant
    // whatever zone the text is written in.
    cal.calDate = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89), Qt::UTC).toLocalTime();
    cal.technician = "T";
    cal.model = "M";
    cal.serialNo = "S1";
    cal.standardModel = "SM";
    cal.standardSerialNo = "SS";
    // Both entries must name current channels, or the record would not be valid.
    cal.neutralCurrentChans = {1, 2};
    cal.calibratedFrequency = 50;
    cal.meteringPhasors = false;
    Cal::MetChanCalibration& c = cal.chan[0];
    c.engCoef[0] = -0.25;
    c.phaseCorr = 0.125;
    c.calPtsChan = 1;
    c.pwlPts = grid({60, 120}, {0.01, 0.5, 5});
    // One point off the diagonal is changed, in the second row and third column, so a transposed
    // or shifted grid does not go unnoticed.
    c.pwlPts[1][2].amplCorr = 1.002;
    c.pwlPts[1][2].phaseCorr = -0.03;
    c.adcTempPts = temps({-10, 25, 60});
    c.ctTempPts = temps({25});
    c.seriesResistanceLine = 0.0015;
    c.seriesResistanceNeutral = 0.002;
    return cal;
}
}

class tst_MetCalibration_3_0_0 : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void roundTrip();
    void revisions_data();
    void revisions();
    void readChannel();
    void readPoints();
    void check_data();
    void check();
    void equalityIgnoresChanIndex();
};

void tst_MetCalibration_3_0_0::defaults()
{
    const Cal cal;
    // A record without channels is valid and also counts as fully calibrated, because it has no
    // channel that could fail.
    QCOMPARE(cal.isValid(), ErrorCodeString());
    QVERIFY(cal.isFullyCalibrated());

    const QJsonObject expected = parseCalibrationObject(
        R"({"rev": "3.0.0r", "calDate": "", "technician": "", "model": "", "serialNo": "",
            "standardModel": "", "standardSerialNo": "", "chan": [], "neutralCurrentChans": [],
            "calibratedFrequency": 60, "meteringPhasors": true})");
    QCOMPARE(cal.toJsonObj(), expected);
    QCOMPARE(Cal(cal.toJsonVal()), cal);

    const QJsonObject channel = Cal::MetChanCalibration().toJsonObj();
    // The type is written as text here, while the older layout writes a number.
    QCOMPARE(channel.value("chanType"), QJsonValue("unknown"));
    // The default coefficients are offset 0 and gain 1, which leave a sample unchanged.
    QCOMPARE(channel.value("engCoef"), QJsonValue(QJsonArray{0, 1}));

    // A default channel breaks no rule, so the record is valid, but it has not been calibrated.
    // Code that needs usable channels has to ask isFullyCalibrated() and not only isValid().
    Cal oneDefaultChannel;
    oneDefaultChannel.chan.append(Cal::MetChanCalibration());
    QCOMPARE(oneDefaultChannel.isValid(), ErrorCodeString());
    QVERIFY(!oneDefaultChannel.isFullyCalibrated());
}

void tst_MetCalibration_3_0_0::roundTrip()
{
    const Cal cal = populated();
    QCOMPARE(cal.isValid(), ErrorCodeString());
    const QByteArray text = QJsonDocument(cal.toJsonObj()).toJson();
    const Cal back(QJsonDocument::fromJson(text).object());
    QCOMPARE(back, cal);
    // Comparing the written objects as well covers fields that equality would leave out.
    QCOMPARE(back.toJsonObj(), cal.toJsonObj());
    QVERIFY(back.isFullyCalibrated());

    Cal changed = cal;
    changed.chan[0].pwlPts[1][2].phaseCorr = 0;
    QVERIFY(changed != cal);
}

// Only the text "3.0.0r" is read directly; everything else goes through the
// older layout. What cannot be converted must fail the check.
void tst_MetCalibration_3_0_0::revisions_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("error");

    // The two texts describe a voltage channel with a gain of 2 in the new and in the older
    // layout. Neither uses the other's way of giving type and gain.
    const QByteArray chanV3 = R"("chan": [{"chanType": "voltage", "engCoef": [0, 2]}])";
    const QByteArray chanV2 = R"("chan": [{"chanType": 1, "engCallFactor": 2}])";
    QTest::newRow("3.0.0r without chan") << QByteArray(R"({"rev": "3.0.0r"})") << 0 << "";
    QTest::newRow("3.0.0r") << "{\"rev\": \"3.0.0r\", " + chanV3 + "}" << 1 << "";
    // A missing revision is not an error: the object is read as the older layout and converted.
    QTest::newRow("no rev reads older layout") << "{" + chanV2 + "}" << 1 << "";
    QTest::newRow("2.0.1r") << "{\"rev\": \"2.0.1r\", " + chanV2 + "}" << 1 << "";
    // A newer revision also takes the older route, where it is refused, so its channel is not read
    // even though it is written in the new form.
    QTest::newRow("3.0.1r") << "{\"rev\": \"3.0.1r\", " + chanV3 + "}" << 0 << "Structure rev does not match";
    QTest::newRow("1.0.0r") << "{\"rev\": \"1.0.0r\", " + chanV2 + "}" << 0 << "Structure rev does not match";
    // The revision has to be text. The number 3 is not taken for 3.0.0r, nor is it treated like a
    // missing revision.
    QTest::newRow("rev as number") << "{\"rev\": 3, " + chanV3 + "}" << 0 << "Structure rev does not match";
    QTest::newRow("older layout with a bad channel")
        << QByteArray(R"({"rev": "2.0.1r", "chan": [{"chanType": 7}]})") << 0 << "Structure rev does not match";
}

void tst_MetCalibration_3_0_0::revisions()
{
    QFETCH(QByteArray, json);
    QFETCH(int, channels);
    QFETCH(QString, error);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse would become an empty object and look like a file without a
    // revision, so a slip in the joined strings is caught here.
    QVERIFY(document.isObject());
    const Cal cal(document.object());
    QCOMPARE(cal.chan.size(), channels);
    QCOMPARE(cal.isValid().errorString, error);
    QCOMPARE(cal.isValid().errorCode, error.isEmpty() ? 0 : 4);
    // A refused file leaves no channels, and a record without channels would otherwise count as
    // fully calibrated.
    if (!error.isEmpty())
        QVERIFY(!cal.isFullyCalibrated());
}

void tst_MetCalibration_3_0_0::readChannel()
{
    const auto read = [](const char* text) { return Cal::MetChanCalibration(parseCalibrationObject(text)); };

    // A missing key keeps the default {0, 1}. The extra parentheses keep the commas of the
    // template arguments from splitting the macro's arguments.
    QCOMPARE(read(R"({"chanType": "current"})").engCoef, (JArray<double, 2>(std::array<double, 2>{0, 1})));
    // A value that is present but is no array of two entries gives {0, 0}, not the default. That
    // makes the gain 0, not 1.
    QCOMPARE(read(R"({"engCoef": "x"})").engCoef, (JArray<double, 2>(std::array<double, 2>{0, 0})));
    QCOMPARE(read(R"({"engCoef": [5]})").engCoef, (JArray<double, 2>(std::array<double, 2>{0, 0})));
    // With the right length only the bad entry becomes 0, and the good 5 is kept.
    QCOMPARE(read(R"({"engCoef": [5, "x"]})").engCoef, (JArray<double, 2>(std::array<double, 2>{5, 0})));
    QCOMPARE(read(R"({"chanType": "current"})").chanType, Cal::MetCurrentChannel);
    QCOMPARE(read(R"({"chanType": "admittance"})").chanType, Cal::MetAdmittanceChannel);
    // Type names are matched with case, and the numbers of the older layout are not understood
    // here.
    QCOMPARE(read(R"({"chanType": "Voltage"})").chanType, Cal::MetUnknownChannel);
    QCOMPARE(read(R"({"chanType": 1})").chanType, Cal::MetUnknownChannel);
    QCOMPARE(toQJsonValue(static_cast<Cal::ChannelType>(9)), QJsonValue("unknown"));

    // A value that is not text leaves the target as it was. Type 1 above therefore reads as
    // unknown only because a new channel starts out that way.
    Cal::MetChanCalibration keep;
    keep.chanType = Cal::MetProbeChannel;
    fromQJsonVal(QJsonValue(2), keep.chanType);
    QCOMPARE(keep.chanType, Cal::MetProbeChannel);
}

void tst_MetCalibration_3_0_0::readPoints()
{
    // Calibration points still accept the older key rmsCorr. If both keys are there amplCorr wins,
    // and only amplCorr is written.
    QCOMPARE(Cal::MetCalPoint(parseCalibrationObject(R"({"rmsCorr": 0.98})")).amplCorr, 0.98);
    QCOMPARE(Cal::MetCalPoint(parseCalibrationObject(R"({"amplCorr": 1.02, "rmsCorr": 0.98})")).amplCorr, 1.02);
    QVERIFY(!Cal::MetCalPoint().toJsonObj().contains("rmsCorr"));
    // Temperature points do not accept the older key, so the value stays at 1.
    QCOMPARE(Cal::MetTempCor(parseCalibrationObject(R"({"rmsCorr": 0.98})")).amplCorr, 1.0);

    // An entry that is not an object becomes a default point and still takes its place, so the
    // list keeps its length of 2.
    QVector<Cal::MetTempCor> list;
    fromQJsonVal(QJsonDocument::fromJson(R"([{"temp": 5}, 3])").array(), list);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).temp, 5.0);
    QCOMPARE(list.at(1), Cal::MetTempCor());
}

void tst_MetCalibration_3_0_0::check_data()
{
    QTest::addColumn<Cal>("cal");
    QTest::addColumn<QString>("error");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Cal base = threeChannels();
    // The base is copied for each row, so changes do not add up from one row to the next.
    const auto with = [&base](const std::function<void(Cal&)>& change) {
        Cal cal = base;
        change(cal);
        return cal;
    };
    const auto withGrid = [&with](const QVector<QVector<Cal::MetCalPoint>>& rows) {
        return with([rows](Cal& c) { c.chan[0].pwlPts = rows; });
    };

    QTest::newRow("valid") << populated() << "";
    QTest::newRow("revision") << with([](Cal& c) { c.rev = Version("3.0.1r"); }) << "Structure rev does not match";
    QTest::newRow("channel type 5") << with([](Cal& c) {
        // The channel at position 2 gets index 3, which shows that the message names _chanIndex.
        c.chan[2]._chanIndex = 3;
        c.chan[2].chanType = static_cast<Cal::ChannelType>(5);
    }) << "Invalid channel type for channel 3";
    QTest::newRow("gain NaN") << with([nan](Cal& c) { c.chan[1].engCoef[1] = nan; })
                              << "Invalid engCoef for channel 1";
    QTest::newRow("offset infinite") << with([](Cal& c) {
        c.chan[1].engCoef[0] = std::numeric_limits<double>::infinity();
    }) << "Invalid engCoef for channel 1";
    QTest::newRow("phase NaN") << with([nan](Cal& c) { c.chan[0].phaseCorr = nan; })
                               << "Invalid phaseCorr for channel 0";

    // The first row sets the column count for the others, so an empty one has to be reported
    // before its points are used.
    QTest::newRow("empty first row") << withGrid({{}, {point(1, 1)}})
                                     << "Cannot have an empty row in PWL for channel 0";
    // "Square" means that the rows are equally long, not that there are as many rows as columns:
    // the 2 by 3 grid in populated() passes. Here the third row has 12 points instead of 13.
    QVector<QVector<Cal::MetCalPoint>> ragged = grid({1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    ragged[2].removeLast();
    QTest::newRow("13, 13, 12 points") << withGrid(ragged) << "PWL must be a square for channel 0, index 2";
    // Row values must rise strictly, so the second 120 is refused at index 2.
    QTest::newRow("row values repeat") << withGrid(grid({60, 120, 120}, {1}))
                                       << "rmsX <= previous point for channel 0, index 2";
    // NaN is neither above nor below 60. It must fail the rising check rather than slip past it.
    QTest::newRow("row value NaN") << withGrid(grid({60, nan}, {1}))
                                   << "rmsX <= previous point for channel 0, index 1";
    // Zero is allowed as the first value; only negative values are refused.
    QTest::newRow("first row value 0") << withGrid(grid({0, 1}, {1})) << "";
    QTest::newRow("first row value negative") << withGrid(grid({-0.5}, {1}))
                                              << "rmsX cannot be negative for channel 0, index 0";
    // The message gives row and column: the repeated 0.025 is in row 0, column 2.
    QTest::newRow("column values repeat") << withGrid(grid({1, 2}, {0.01, 0.025, 0.025}))
                                          << "rmsY <= previous point for channel 0, index 0, 2";
    QTest::newRow("column value negative") << withGrid(grid({1}, {-1, 2}))
                                           << "rmsY cannot be negative for channel 0, index 0, 0";
    QVector<QVector<Cal::MetCalPoint>> driftX = grid({1, 2}, {1, 2});
    // The points of one row must share their rmsX. The first point of row 1 is still 2, so only
    // the second one is reported.
    driftX[1][1].rmsX = 2.5;
    QTest::newRow("row value drifts") << withGrid(driftX)
                                      << "rmsX does not match the previous index rmsX for channel 0, index 1, 1";
    QVector<QVector<Cal::MetCalPoint>> driftY = grid({1, 2}, {1, 2});
    // The points of one column must share their rmsY. 1.5 is still below the 2 that follows, so
    // the rising check holds and only the comparison with the row above fails.
    driftY[1][0].rmsY = 1.5;
    QTest::newRow("column value drifts") << withGrid(driftY)
                                         << "rmsY does not match the previous row rmsY for channel 0, index 1, 0";

    // Unlike grid values, temperatures may repeat; they only must not fall.
    QTest::newRow("temperatures repeat") << with([](Cal& c) { c.chan[0].adcTempPts = temps({25, 25, 30}); }) << "";
    QTest::newRow("adc temperature falls") << with([](Cal& c) { c.chan[0].adcTempPts = temps({25, 20}); })
                                           << "adcTempPt[1].temp is less than the previous point";
    // The first point has no point before it and is held against a lower limit instead. -300 is
    // below absolute zero and fails, while the -10 in populated() passes.
    QTest::newRow("below absolute zero") << with([](Cal& c) { c.chan[0].adcTempPts = temps({-300}); })
                                         << "adcTempPt[0].temp is less than the previous point";
    QTest::newRow("ct temperature NaN") << with([nan](Cal& c) { c.chan[1].ctTempPts = temps({25, nan}); })
                                        << "ctTempPts[1].temp is less than the previous point";

    // calPtsChan is an index into the channel list. With three channels 0 to 2 are allowed.
    QTest::newRow("calPtsChan = count") << with([](Cal& c) { c.chan[1].calPtsChan = 3; }) << "Invalid calPtsChan";
    QTest::newRow("calPtsChan negative") << with([](Cal& c) { c.chan[1].calPtsChan = -1; }) << "Invalid calPtsChan";
    QTest::newRow("neutral = count") << with([](Cal& c) { c.neutralCurrentChans = {1, 3}; })
                                     << "Neutral current index out of bounds";
    QTest::newRow("neutral negative") << with([](Cal& c) { c.neutralCurrentChans = {-1}; })
                                      << "Neutral current index out of bounds";
    // Index 0 exists, but its channel measures voltage. A wrong type has its own message, apart
    // from an index out of range.
    QTest::newRow("neutral on voltage") << with([](Cal& c) { c.neutralCurrentChans = {0}; })
                                        << "Invalid neutral current index";
    // Both channels are wrong here. The error of channel 0 is reported, so a channel is checked
    // completely, calPtsChan included, before the next one.
    QTest::newRow("calPtsChan before next channel") << with([](Cal& c) {
        c.chan[0].calPtsChan = 5;
        c.chan[1].pwlPts = grid({2, 1}, {1});
    }) << "Invalid calPtsChan";
}

void tst_MetCalibration_3_0_0::check()
{
    QFETCH(Cal, cal);
    QFETCH(QString, error);
    const ErrorCodeString result = cal.isValid();
    QCOMPARE(result.errorString, error);
    QCOMPARE(result.errorCode, error.isEmpty() ? 0 : 4);
    // The two answers agree in these rows because the channels have a known type and a gain. In
    // general a valid record need not be fully calibrated, as defaults() shows.
    QCOMPARE(cal.isFullyCalibrated(), error.isEmpty());
}

void tst_MetCalibration_3_0_0::equalityIgnoresChanIndex()
{
    Cal a = populated();
    Cal b = a;
    // The stored index does not count for equality, but calPtsChan does, unlike in the older
    // layout.
    b.chan[1]._chanIndex = 7;
    QCOMPARE(a, b);
    b.chan[1].calPtsChan = 2;
    QVERIFY(a != b);

    // NaN is not equal to itself, yet a record holding one must still equal its copy, or an
    // unchanged record would be reported as changed.
    a.chan[0].phaseCorr = std::numeric_limits<double>::quiet_NaN();
    const Cal copy = a;
    QCOMPARE(copy, a);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetCalibration_3_0_0)
#include "tst_MetCalibration_3_0_0.moc"
