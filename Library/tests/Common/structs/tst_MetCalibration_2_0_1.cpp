/*
 * Checks reading, validating and writing the older calibration layout, and its conversion to the
 * 3.0.0 layout. Reading a 2.0.0r file turns the sign of some corrections and raises the revision
 * to 2.0.1r; the conversion then accepts only records at that revision. Many tests take both
 * routes, JSON to old record to new record and JSON straight to the new record, and expect the
 * same result. A refused conversion must leave a record that fails its own check, since an empty
 * calibration at the current revision would pass.
 */
#include "Common/structs/MetCalibration_2_0_1.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>

using OldCal = MetCalibration_2_0_1;
using Cal = MetCalibration_3_0_0;

// Needed so that whole records can be stored in the test tables and fetched again by QFETCH.
Q_DECLARE_METATYPE(MetCalibration_2_0_1)

namespace {
QJsonObject parseObject(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// A 2.0.0r file as the field tester ships it: ten channels, no
// "seriesResistance" and no "calibratedWithMeteringPhasors".
QJsonObject tenChannelFile()
{
    QJsonArray channels;
    for (int i = 0; i < 10; ++i) {
        // Channels 0 to 2 are voltage and 3 to 9 current. Values grow with the index so that
        // swapped channels are noticed: channel 4 has a gain of 0.005, a phase of 0.05 and an
        // offset of -7. A voltage channel points to the calibration points of the channel three
        // further on, a current channel to its own.
        const bool voltage = i < 3;
        channels.append(QJsonObject{
            {"chanType", voltage ? 1 : 2},
            {"_chanIndex", i},
            {"engCallFactor", 0.001 * (i + 1)},
            {"phaseCorr", 0.01 * (i + 1)},
            {"offsetCorr", -3.0 - i},
            {"calPtsChan", voltage ? i + 3 : i},
            {"calPts", QJsonArray{QJsonArray{QJsonObject{{"rmsX", 1}, {"rmsY", 0}, {"rmsCorr", 1.001}, {"phaseCorr", 0.02}},
                                             QJsonObject{{"rmsX", 1}, {"rmsY", 5}, {"rmsCorr", 0.999}, {"phaseCorr", -0.04}}}}},
            {"adcTempPts", QJsonArray{QJsonObject{{"temp", 25}, {"rmsCorr", 1.0}, {"phaseCorr", 0.5}}}},
            {"ctTempPts", QJsonArray()},
        });
    }
    return QJsonObject{{"rev", "2.0.0r"},
                       {"calDate", "2019-06-01 10:00:00.000"},
                       {"technician", "tech"},
                       {"model", "Kevaru"},
                       {"serialNo", "K100"},
                       {"standardModel", "std"},
                       {"standardSerialNo", "S9"},
                       {"chan", channels},
                       {"calibratedFrequency", 60}};
}

QByteArray oneChannel(const char* rev)
{
    // The revision is spliced in between two raw strings that carry its quotation marks. The
    // phasor flag is given as false because a file without it reads as true.
    return QByteArray(R"({"rev": ")") + rev + R"(", "calibratedWithMeteringPhasors": false, "chan": [
        {"chanType": 2, "_chanIndex": 0, "engCallFactor": 2, "offsetCorr": 5, "phaseCorr": 0.1,
         "calPts": [[{"rmsX": 1, "rmsY": 1, "rmsCorr": 0.97, "phaseCorr": -0.2}]],
         "adcTempPts": [{"temp": 20, "rmsCorr": 0.99, "phaseCorr": 0.3}],
         "ctTempPts": [{"temp": 30, "rmsCorr": 1.01, "phaseCorr": -0.3}],
         "seriesResistance": 0.0015}]})";
}
}

class tst_MetCalibration_2_0_1 : public QObject
{
    Q_OBJECT

private slots:
    void shippedFile();
    void upgradeAndConvert_data();
    void upgradeAndConvert();
    void refusedConversion_data();
    void refusedConversion();
    void readChannelType();
    void check_data();
    void check();
    void roundTrip();
};

void tst_MetCalibration_2_0_1::shippedFile()
{
    const QJsonObject file = tenChannelFile();
    const OldCal old(file);
    // The reader raises the revision once the signs are turned, so writing the record and reading
    // it again does not turn them a second time.
    QCOMPARE(old.rev, Version("2.0.1r"));
    QCOMPARE(old.calibratedWithMeteringPhasors, true);
    QCOMPARE(old.isValid(), ErrorCodeString());
    QCOMPARE(old.chan.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // The expected values come from the source file, so each channel is compared with its own
        // numbers.
        const QJsonObject source = file.value("chan").toArray().at(i).toObject();
        const OldCal::MetChanCalibration& c = old.chan.at(i);
        // The channel phase, the offset and the phase of the calibration points change sign. The
        // phase of the temperature points does not, so it stays at 0.5.
        QCOMPARE(c.phaseCorr, -source.value("phaseCorr").toDouble());
        QCOMPARE(c.offsetCorr, -source.value("offsetCorr").toDouble());
        QCOMPARE(c.calPts.at(0).at(0).phaseCorr, -0.02);
        QCOMPARE(c.calPts.at(0).at(1).phaseCorr, 0.04);
        QCOMPARE(c.adcTempPts.at(0).phaseCorr, 0.5);
        QCOMPARE(c.seriesResistance, 0.0);
    }

    // The new layout is given the old file directly and has to arrive at the same record as the
    // two-step route through OldCal.
    const Cal converted(file);
    QCOMPARE(converted.rev, Version("3.0.0r"));
    QCOMPARE(converted.isValid(), ErrorCodeString());
    QVERIFY(converted.isFullyCalibrated());
    QCOMPARE(converted.chan.size(), 10);
    QCOMPARE(converted, Cal(old));
    QCOMPARE(converted.serialNo, QString("K100"));
    // The date in the file names no time zone and is taken as UTC, so the result does not depend
    // on the zone of the machine.
    QCOMPARE(converted.calDate, QDateTime(QDate(2019, 6, 1), QTime(10, 0), Qt::UTC));
    QCOMPARE(converted.chan.at(4).chanType, Cal::MetCurrentChannel);
    QCOMPARE(converted.chan.at(4).calPtsChan, 4);
    QCOMPARE(converted.chan.at(0).calPtsChan, 3);
}

// The same channel as 2.0.0r (signs flipped on reading) and as 2.0.1r (read
// as is), through the reader and the conversion.
void tst_MetCalibration_2_0_1::upgradeAndConvert_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("sign");
    // The sign is the factor between the number in the file and the one in the record, for the
    // fields that are turned.
    QTest::newRow("2.0.0r") << oneChannel("2.0.0r") << -1.0;
    QTest::newRow("2.0.1r") << oneChannel("2.0.1r") << 1.0;
}

void tst_MetCalibration_2_0_1::upgradeAndConvert()
{
    QFETCH(QByteArray, json);
    QFETCH(double, sign);
    const OldCal old(parseObject(json));
    QCOMPARE(old.rev, Version("2.0.1r"));
    const OldCal::MetChanCalibration& o = old.chan.at(0);
    QCOMPARE(o.offsetCorr, 5 * sign);
    QCOMPARE(o.phaseCorr, 0.1 * sign);
    QCOMPARE(o.calPts.at(0).at(0).phaseCorr, -0.2 * sign);
    // Temperature corrections keep their sign under both revisions, so no factor is applied here.
    QCOMPARE(o.adcTempPts.at(0).phaseCorr, 0.3);
    QCOMPARE(o.ctTempPts.at(0).phaseCorr, -0.3);
    QCOMPARE(o.engCallFactor, 2.0);

    const Cal cal(parseObject(json));
    QCOMPARE(cal, Cal(old));
    // The file says false for its phasor flag, yet the converted record has true: the old flag is
    // not carried over.
    QVERIFY(cal.meteringPhasors);
    QVERIFY(cal.neutralCurrentChans.isEmpty());
    const Cal::MetChanCalibration& c = cal.chan.at(0);
    QCOMPARE(c.chanType, Cal::MetCurrentChannel);
    // The old layout adds the offset before the gain, the new one after it, so the offset is
    // multiplied by the gain: 5 * 2 = 10, or -10 for 2.0.0r.
    QCOMPARE(c.engCoef[0], 10 * sign);
    QCOMPARE(c.engCoef[1], 2.0);
    QCOMPARE(c.phaseCorr, 0.1 * sign);
    QCOMPARE(c.pwlPts.at(0).at(0).phaseCorr, -0.2 * sign);
    QCOMPARE(c.pwlPts.at(0).at(0).amplCorr, 0.97);
    QCOMPARE(c.adcTempPts.at(0).amplCorr, 0.99);
    QCOMPARE(c.adcTempPts.at(0).phaseCorr, 0.3);
    QCOMPARE(c.ctTempPts.at(0).temp, 30.0);
    QCOMPARE(c.ctTempPts.at(0).amplCorr, 1.01);
    // The single old resistance becomes the line value, and the neutral value stays 0.
    QCOMPARE(c.seriesResistanceLine, 0.0015);
    QCOMPARE(c.seriesResistanceNeutral, 0.0);
    // Every sample keeps its value: engCoef[0] + engCoef[1] * code.
    const double code = 1234;
    // With an offset of 5 both sides give 2478: 10 + 2 * 1234 and (1234 + 5) * 2. With -5 both
    // give 2458.
    QCOMPARE(c.engCoef[0] + c.engCoef[1] * code, (code + o.offsetCorr) * o.engCallFactor);
}

// A record the conversion refuses gives no channels and a revision that fails
// the check, never an empty calibration that passes.
void tst_MetCalibration_2_0_1::refusedConversion_data()
{
    QTest::addColumn<OldCal>("old");
    QTest::addColumn<QString>("rev");

    // One bad channel refuses the whole record: the valid first channel is not converted either.
    // The old revision is kept, and that is what makes the new check fail.
    OldCal badChannel(parseObject(oneChannel("2.0.1r")));
    badChannel.chan.append(badChannel.chan.first());
    badChannel.chan[1].chanType = static_cast<OldCal::ChannelType>(7);
    QTest::newRow("second channel type 7") << badChannel << "2.0.1r";

    OldCal oldRev(parseObject(oneChannel("2.0.1r")));
    oldRev.rev = Version("1.0.0r");
    QTest::newRow("rev 1.0.0r") << oldRev << "1.0.0r";

    // Signs are turned only while reading JSON. Setting the revision in memory turns nothing, so
    // such a record is refused rather than converted with signs that may be wrong.
    OldCal inMemory200(parseObject(oneChannel("2.0.1r")));
    inMemory200.rev = Version("2.0.0r");
    QTest::newRow("2.0.0r not read from JSON") << inMemory200 << "2.0.0r";

    // Keeping this revision would give an empty record at 3.0.0r, which passes as valid and fully
    // calibrated. It is therefore replaced by 0.0.0A.
    OldCal claimsCurrent;
    claimsCurrent.rev = Version("3.0.0r");
    QTest::newRow("older record claiming 3.0.0r") << claimsCurrent << "0.0.0A";
}

void tst_MetCalibration_2_0_1::refusedConversion()
{
    QFETCH(OldCal, old);
    QFETCH(QString, rev);
    QVERIFY(old.isValid().errorCode != 0);
    const Cal cal(old);
    QVERIFY(cal.chan.isEmpty());
    QCOMPARE(cal.rev.toString(), rev);
    // The missing channels alone raise no error; the revision is what reports the refusal.
    QCOMPARE(cal.isValid(), ErrorCodeString(4, "Structure rev does not match"));
    QVERIFY(!cal.isFullyCalibrated());
}

void tst_MetCalibration_2_0_1::readChannelType()
{
    // This layout stores the channel type as a number. Text is not understood and leaves the type
    // unknown.
    QCOMPARE(OldCal::MetChanCalibration(parseObject(R"({"chanType": "current"})")).chanType,
             OldCal::MetUnknownChannel);
    QCOMPARE(OldCal::MetChanCalibration(parseObject(R"({"chanType": 2})")).chanType, OldCal::MetCurrentChannel);
    // A number outside the known types is kept as read, so that isValid() can report it.
    QCOMPARE(OldCal::MetChanCalibration(parseObject(R"({"chanType": -1})")).isValid().errorString,
             QString("Invalid channel type for channel 0"));
    QCOMPARE(toQJsonValue(OldCal::MetProbeChannel), QJsonValue(3));
}

void tst_MetCalibration_2_0_1::check_data()
{
    QTest::addColumn<OldCal>("old");
    QTest::addColumn<QString>("error");

    const OldCal base(parseObject(oneChannel("2.0.1r")));
    // Each row gets its own copy of the base record. The channel sits at position 0 but is given
    // index 4, so the messages show that they name _chanIndex and not the position.
    const auto with = [&base](const std::function<void(OldCal::MetChanCalibration&)>& change) {
        OldCal cal = base;
        cal.chan[0]._chanIndex = 4;
        change(cal.chan[0]);
        return cal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("valid") << base << "";
    OldCal wrongRev = base;
    // The revision must match exactly; a slightly newer one is refused too.
    wrongRev.rev = Version("2.0.2r");
    QTest::newRow("revision") << wrongRev << "Structure rev does not match";
    QTest::newRow("type 5") << with([](auto& c) { c.chanType = static_cast<OldCal::ChannelType>(5); })
                            << "Invalid channel type for channel 4";
    QTest::newRow("gain NaN") << with([nan](auto& c) { c.engCallFactor = nan; })
                              << "Invalid engCallFactor for channel 4";
    QTest::newRow("phase infinite") << with([inf](auto& c) { c.phaseCorr = -inf; })
                                    << "Invalid phaseCorr for channel 4";
    QTest::newRow("offset NaN") << with([nan](auto& c) { c.offsetCorr = nan; })
                                << "Invalid offsetCorr for channel 4";
    // Appending the first row again repeats its rmsX of 1, and the values must rise strictly from
    // row to row.
    QTest::newRow("grid") << with([](auto& c) { c.calPts.append(c.calPts.first()); })
                          << "rmsX <= previous point for channel 4, index 1";
    // A point at 40 is put before the existing one at 30, so the second point, index 1, is the one
    // that falls.
    QTest::newRow("ct temperatures") << with([](auto& c) { c.ctTempPts.prepend(OldCal::MetTempCor()); c.ctTempPts[0].temp = 40; })
                                     << "ctTempPts[1].temp is less than the previous point";
    // With one channel 99 points nowhere, yet this layout accepts it. The range of calPtsChan is
    // checked only by the 3.0.0 layout.
    QTest::newRow("calPtsChan not checked") << with([](auto& c) { c.calPtsChan = 99; }) << "";
}

void tst_MetCalibration_2_0_1::check()
{
    QFETCH(OldCal, old);
    QFETCH(QString, error);
    QCOMPARE(old.isValid().errorString, error);
    QCOMPARE(old.isValid().errorCode, error.isEmpty() ? 0 : 4);
}

void tst_MetCalibration_2_0_1::roundTrip()
{
    const OldCal old(parseObject(oneChannel("2.0.1r")));
    const QJsonObject written = old.toJsonObj();
    QCOMPARE(written.value("chan").toArray().at(0).toObject().value("chanType"), QJsonValue(2));
    // The ten top-level keys include the phasor flag, which tenChannelFile() leaves out.
    QCOMPARE(written.keys().size(), 10);
    QCOMPARE(OldCal(written), old);

    OldCal other = old;
    // Equality in this layout ignores both calPtsChan and _chanIndex, so a comparison cannot be
    // used to find a change in either.
    other.chan[0].calPtsChan = 3;
    other.chan[0]._chanIndex = 8;
    QCOMPARE(other, old);
    other.calibratedWithMeteringPhasors = true;
    QVERIFY(other != old);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetCalibration_2_0_1)
#include "tst_MetCalibration_2_0_1.moc"
