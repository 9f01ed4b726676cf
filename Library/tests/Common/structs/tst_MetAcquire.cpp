/*
 * Checks the metering acquisition record and its three channel pairs: reading and writing JSON,
 * equality, validation, and the search for a first channel or pair. Validation is run against a
 * fixed six-channel calibration, because a channel index is only acceptable if the calibration
 * holds a channel of a fitting type there. The table-driven tests start from a known good or
 * default record and change it, so the expected message belongs to that change. The channel search
 * also depends on a shared ADC channel count, which its test sets and puts back around the call.
 */
#include "Common/drivers/AdcChannelCount.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include "RecordChecks.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so the pair has to be
// declared before it can be a table column.
Q_DECLARE_METATYPE(MetPowerPair)

namespace {
using Cal = MetCalibration_3_0_0;

// Channels: 0 voltage, 1 voltage, 2 admittance, 3 current, 4 current, 5 probe.
Cal calibration()
{
    Cal cal;
    // The position in this list is the channel index the test rows use. With six entries, 5 is the
    // last valid index and 6 the first one out of range.
    for (Cal::ChannelType type : {Cal::MetVoltageChannel, Cal::MetVoltageChannel, Cal::MetAdmittanceChannel,
                                  Cal::MetCurrentChannel, Cal::MetCurrentChannel, Cal::MetProbeChannel}) {
        Cal::MetChanCalibration channel;
        channel.chanType = type;
        cal.chan.append(channel);
    }
    return cal;
}

MetAcquire withPair(int index, const MetPowerPair& pair)
{
    // The other two pairs keep their defaults, so a search result can only come from the pair
    // given here.
    MetAcquire acquire;
    acquire.powerPair[index] = pair;
    return acquire;
}

QJsonObject parseObject(const char* text)
{
    // Text that does not parse gives an empty object rather than an error, so a typing slip in a
    // literal would show up as a record full of defaults.
    return QJsonDocument::fromJson(text).object();
}
}

// Qt Test runs the private slots in order and calls a slot ending in _data first, to fill the
// table for the slot of the same name. The class is declared in a .cpp file, so the .moc file has
// to be included at the end.
class tst_MetAcquire : public QObject
{
    Q_OBJECT

private slots:
    void powerPairJson();
    void pairCheck_data();
    void pairCheck();
    void acquireJson();
    void acquireReaders();
    void acquireCheck_data();
    void acquireCheck();
    void firstChannel_data();
    void firstChannel();
    void firstPowPair();
};

void tst_MetAcquire::powerPairJson()
{
    RecordChecks::everyKeyRoundTripsAndCompares<MetPowerPair>(
        parseObject(R"({"ena":false,"v1":-99,"v2":-99,"subV":true,"i1":-99,"i2":-99,"subI":true,"f":1})"));
    // The short constructor leaves out subV and subI and sets both to true: it must equal the long
    // form with v1 0, v2 1, i1 3, i2 4 and f 2.5.
    const MetPowerPair six(true, 0, 1, 3, 4, 2.5);
    QCOMPARE(six, MetPowerPair(true, 0, 1, true, 3, 4, true, 2.5));
    QVERIFY(six != MetPowerPair(true, 0, 1, false, 3, 4, true, 2.5));
}

void tst_MetAcquire::pairCheck_data()
{
    QTest::addColumn<MetPowerPair>("pair");
    QTest::addColumn<QString>("error");

    // Channel numbers are not looked at while ena is false, so 77, -5 and 99 pass against six
    // channels.
    QTest::newRow("disabled with any channels") << MetPowerPair(false, 77, -5, 99, 2, 1) << "";
    QTest::newRow("enabled default") << MetPowerPair(true, NA, NA, NA, NA, 1) << "V1 is not a valid channel!";
    QTest::newRow("voltage and current") << MetPowerPair(true, 0, 1, 3, 4, 1) << "";
    // V2 and I2 may be NA, but V1 and I1 may not. Channel 2 (admittance) is accepted as V1 and
    // channel 5 (probe) as I1.
    QTest::newRow("admittance and probe first") << MetPowerPair(true, 2, NA, 5, NA, 1) << "";
    QTest::newRow("v1 current") << MetPowerPair(true, 3, NA, 4, NA, 1) << "V1 is not a valid channel!";
    QTest::newRow("v1 = channel count") << MetPowerPair(true, 6, NA, 3, NA, 1) << "V1 is not a valid channel!";
    QTest::newRow("i1 voltage") << MetPowerPair(true, 0, NA, 1, NA, 1) << "I1 is not a valid channel!";
    QTest::newRow("i1 = channel count") << MetPowerPair(true, 0, NA, 6, NA, 1) << "I1 is not a valid channel!";
    QTest::newRow("i1 negative") << MetPowerPair(true, 0, NA, -3, NA, 1) << "I1 is not a valid channel!";
    // V2 is held to a stricter rule than V1: admittance channel 2 is refused here although it is
    // accepted as V1.
    QTest::newRow("v2 admittance") << MetPowerPair(true, 0, 2, 3, NA, 1) << "V2 is not a valid channel!";
    QTest::newRow("v2 = channel count") << MetPowerPair(true, 0, 6, 3, NA, 1) << "V2 is not a valid channel!";
    // I2 is likewise stricter than I1: probe channel 5 is accepted as I1 but refused here.
    QTest::newRow("i2 probe") << MetPowerPair(true, 0, NA, 3, 5, 1) << "I2 is not a valid channel!";
    QTest::newRow("i2 = channel count") << MetPowerPair(true, 0, NA, 3, 6, 1) << "I2 is not a valid channel!";
}

void tst_MetAcquire::pairCheck()
{
    QFETCH(MetPowerPair, pair);
    QFETCH(QString, error);
    const ErrorCodeString result = pair.isValid(calibration());
    QCOMPARE(result.errorString, error);
    // The row gives only the message; the code follows from it, 0 for a pass and 4 for a refusal.
    QCOMPARE(result.errorCode, error.isEmpty() ? 0 : 4);
}

void tst_MetAcquire::acquireJson()
{
    const QJsonObject defaults = MetAcquire().toJsonObj();
    const QJsonObject pair = MetPowerPair().toJsonObj();
    // The whole object is compared, so a key that is added, dropped or given another default
    // breaks this test.
    QJsonObject expected = parseObject(
        R"({"seconds":0,"pulses":0,"pulseIndex":0,"referenceChannel":-1,"referencePowPair":-1,
            "risingPulseEdge":true,"fundamentalFrequency":60,"window":"hanning","useMeteringPhasors":true,
            "numTdMeasureStats":60,"numFdMeasureStats":15,"enabledChannels":[]})");
    expected.insert("powerPair", QJsonArray{pair, pair, pair});
    QCOMPARE(defaults, expected);
    QCOMPARE(MetAcquire(defaults), MetAcquire());

    MetAcquire full;
    // These values differ from the defaults above, so a field that is not written or not read back
    // makes the comparison fail. Only the middle pair is changed, which also shows up a mix-up of
    // pair positions.
    full.seconds = 10;
    full.pulses = 5;
    full.pulseIndex = 3;
    full.referenceChannel = 2;
    full.referencePowPair = 1;
    full.risingPulseEdge = false;
    full.fundamentalFrequency = 50.5;
    full.powerPair[1] = MetPowerPair(true, 0, NA, false, 3, 4, false, -1);
    full.window = Windowing::wHamming;
    full.useMeteringPhasors = false;
    full.numTdMeasureStats = 6;
    full.numFdMeasureStats = 2;
    full.enabledChannels = {0, 3, 9};
    // Going through text rather than comparing objects also covers number formatting, such as
    // 50.5. The indented format puts a space after the colon, which the next check relies on.
    const QByteArray text = QJsonDocument(full.toJsonObj()).toJson();
    QVERIFY(text.contains(R"("window": "hamming")"));
    const MetAcquire back(QJsonDocument::fromJson(text).object());
    QCOMPARE(back, full);

    // Equality has to reach inside the record: one list element, one field of a nested pair, and
    // the window are changed in turn, each time from a fresh copy.
    MetAcquire changed = full;
    changed.enabledChannels.last() = 8;
    QVERIFY(changed != full);
    changed = full;
    changed.powerPair[1].f = 1;
    QVERIFY(changed != full);
    changed = full;
    changed.window = Windowing::wRectangle;
    QVERIFY(changed != full);
}

void tst_MetAcquire::acquireReaders()
{
    const QJsonObject pairObject = MetPowerPair(true, 0, NA, 3, NA, 2).toJsonObj();

    // The array must hold three pairs. With two, neither is taken and the whole set stays at its
    // defaults.
    const MetAcquire two(QJsonObject{{"powerPair", QJsonArray{pairObject, pairObject}}});
    QCOMPARE(two.powerPair, MetPowerPairsSet());
    const MetAcquire asObject(QJsonObject{{"powerPair", pairObject}});
    QCOMPARE(asObject.powerPair, MetPowerPairsSet());
    // With the right length, entries are read one by one: a null entry gives a default pair and
    // its neighbours keep their values.
    const MetAcquire nullMiddle(QJsonObject{{"powerPair", QJsonArray{pairObject, QJsonValue(), pairObject}}});
    QCOMPARE(nullMiddle.powerPair[0], MetPowerPair(true, 0, NA, 3, NA, 2));
    QCOMPARE(nullMiddle.powerPair[1], MetPowerPair());
    QCOMPARE(nullMiddle.powerPair[2], MetPowerPair(true, 0, NA, 3, NA, 2));

    // Window names are matched with case, and an unknown name or a number falls back to Hanning.
    QCOMPARE(MetAcquire(parseObject(R"({"window": "Hamming"})")).window, Windowing::wHanning);
    QCOMPARE(MetAcquire(parseObject(R"({"window": "rectangle"})")).window, Windowing::wRectangle);
    QCOMPARE(MetAcquire(parseObject(R"({"window": 2})")).window, Windowing::wHanning);
    // An entry that is not a number becomes 0 instead of being dropped, so the later entries keep
    // their positions.
    QCOMPARE(MetAcquire(parseObject(R"({"enabledChannels": [1, "x", 3]})")).enabledChannels,
             QVector<qint32>({1, 0, 3}));
    // A number given as text is not converted, so "5" reads as 0, while the fraction of 2.7 is cut
    // off to give 2.
    QCOMPARE(MetAcquire(parseObject(R"({"seconds": "5", "pulses": 2.7})")).seconds, 0);
    QCOMPARE(MetAcquire(parseObject(R"({"seconds": "5", "pulses": 2.7})")).pulses, 2);
    QCOMPARE(MetAcquire(QJsonValue(QJsonArray{1})), MetAcquire());
}

void tst_MetAcquire::acquireCheck_data()
{
    QTest::addColumn<MetAcquire>("acquire");
    QTest::addColumn<QString>("error");

    // Starts from an enabled pair that is valid for the six-channel calibration, so a row fails
    // only because of its own change.
    const auto with = [](const std::function<void(MetAcquire&)>& change) {
        MetAcquire acquire;
        acquire.powerPair[0] = MetPowerPair(true, 0, 1, 3, 4, 1);
        change(acquire);
        return acquire;
    };

    // The default record passes because its pairs are disabled and their NA channels are not
    // checked.
    QTest::newRow("default") << MetAcquire() << "";
    // Two errors at once pin the order of the checks: the pairs come before the seconds, and the
    // last pair is checked as well.
    QTest::newRow("pair 2 before seconds") << with([](MetAcquire& a) {
        a.powerPair[2] = MetPowerPair(true, 0, NA, 3, 5, 1);
        a.seconds = -1;
    }) << "I2 is not a valid channel!";
    QTest::newRow("seconds") << with([](MetAcquire& a) { a.seconds = -1; }) << "Seconds cannot be less than zero";
    QTest::newRow("pulses") << with([](MetAcquire& a) { a.pulses = -1; }) << "Pulses cannot be less than zero";
    QTest::newRow("pulseIndex negative") << with([](MetAcquire& a) { a.pulseIndex = -1; })
                                         << "pulseIndex cannot be less than zero";
    // acquireCheck() passes 4 as the second argument of isValid(). Index 4 is still accepted and 5
    // is the first one refused.
    QTest::newRow("pulseIndex 4") << with([](MetAcquire& a) { a.pulseIndex = 4; }) << "";
    QTest::newRow("pulseIndex 5") << with([](MetAcquire& a) { a.pulseIndex = 5; })
                                  << "pulseIndex cannot be greater than 4";
    QTest::newRow("referenceChannel -2") << with([](MetAcquire& a) { a.referenceChannel = -2; })
                                         << "referenceChannel cannot be less than -1";
    // The reference channel runs from -1 to the last index, here 5. An index of 6 equals the
    // channel count and is already outside.
    QTest::newRow("referenceChannel 5") << with([](MetAcquire& a) { a.referenceChannel = 5; }) << "";
    QTest::newRow("referenceChannel = count") << with([](MetAcquire& a) { a.referenceChannel = 6; })
                                              << "referenceChannel cannot be greater than number of channels";
    QTest::newRow("referencePowPair -2") << with([](MetAcquire& a) { a.referencePowPair = -2; })
                                         << "referencePowPair cannot be less than -1";
    // The reference pair runs from -1 to 2, the last of the three pairs.
    QTest::newRow("referencePowPair 2") << with([](MetAcquire& a) { a.referencePowPair = 2; }) << "";
    QTest::newRow("referencePowPair 3") << with([](MetAcquire& a) { a.referencePowPair = 3; })
                                        << "referencePowPair cannot be greater than 2";
    // Both frequency limits are inclusive: 45 and 65 pass, 44.9 and 65.1 do not.
    QTest::newRow("45 Hz") << with([](MetAcquire& a) { a.fundamentalFrequency = 45; }) << "";
    QTest::newRow("65 Hz") << with([](MetAcquire& a) { a.fundamentalFrequency = 65; }) << "";
    QTest::newRow("44.9 Hz") << with([](MetAcquire& a) { a.fundamentalFrequency = 44.9; })
                             << "fundamentalFrequency cannot be less than 45 Hz";
    QTest::newRow("65.1 Hz") << with([](MetAcquire& a) { a.fundamentalFrequency = 65.1; })
                             << "fundamentalFrequency cannot be greater than 65 Hz";
    // NaN compares false with both limits, so a plain test for "less than 45" would let it
    // through. It has to be refused, and it gets the lower-limit message.
    QTest::newRow("NaN Hz") << with([](MetAcquire& a) {
        a.fundamentalFrequency = std::numeric_limits<double>::quiet_NaN();
    }) << "fundamentalFrequency cannot be less than 45 Hz";
    QTest::newRow("td stats") << with([](MetAcquire& a) { a.numTdMeasureStats = 0; })
                              << "numTdMeasureStats cannot be less than 1";
    QTest::newRow("fd stats") << with([](MetAcquire& a) { a.numFdMeasureStats = 0; })
                              << "numFdMeasureStats cannot be less than 1";
}

void tst_MetAcquire::acquireCheck()
{
    QFETCH(MetAcquire, acquire);
    QFETCH(QString, error);
    const ErrorCodeString result = acquire.isValid(calibration(), 4);
    QCOMPARE(result.errorString, error);
    QCOMPARE(result.errorCode, error.isEmpty() ? 0 : 4);
}

void tst_MetAcquire::firstChannel_data()
{
    QTest::addColumn<MetAcquire>("acquire");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("first");

    // Pair 0 is disabled but holds channel 2, and the enabled pair 1 holds 4 and 5. The expected
    // result is 2, so the channel search ignores ena.
    MetAcquire disabledFirst = withPair(0, MetPowerPair(false, 2, NA, NA, NA, 1));
    disabledFirst.powerPair[1] = MetPowerPair(true, 4, NA, 5, NA, 1);

    // When no channel qualifies the result is 0, which is also a real channel index.
    QTest::newRow("all NA") << MetAcquire() << 10 << 0;
    QTest::newRow("disabled pair counts") << disabledFirst << 10 << 2;
    // The sign is dropped before comparing, so among 7, -4 and 8 the lowest is 4.
    QTest::newRow("negative counts by magnitude") << withPair(2, MetPowerPair(true, 7, -4, 8, NA, 1)) << 10 << 4;
    QTest::newRow("current lowest") << withPair(1, MetPowerPair(true, 5, NA, 3, NA, 1)) << 10 << 3;
    // Only channels below the current count qualify. With a count of 6, both 7 and 8 drop out and
    // the fallback 0 is returned; in the next row 5 remains.
    QTest::newRow("above count of six") << withPair(0, MetPowerPair(true, 7, NA, 8, NA, 1)) << 6 << 0;
    QTest::newRow("below count of six") << withPair(0, MetPowerPair(true, 7, NA, 5, NA, 1)) << 6 << 5;
    // The lowest int32 has no positive counterpart in 32 bits, so taking its magnitude must not
    // overflow into a small or negative channel. It is passed over and 9 is found.
    QTest::newRow("lowest int32") << withPair(0, MetPowerPair(true, std::numeric_limits<qint32>::min(), NA, 9, NA, 1))
                                  << 10 << 9;
}

void tst_MetAcquire::firstChannel()
{
    QFETCH(MetAcquire, acquire);
    QFETCH(int, channelCount);
    QFETCH(int, first);
    // The count is shared by the whole process. This check shows at once if an earlier row or test
    // left it changed.
    QCOMPARE(AdcChannelCount::get(), AdcChannelCount::defaultCount);
    AdcChannelCount::set(channelCount);
    const int got = acquire.getFirstAvailableChannel();
    // The count is restored before comparing, because a failing QCOMPARE returns from the function
    // and would leave the changed count to the rows that follow.
    AdcChannelCount::set(AdcChannelCount::defaultCount);
    QCOMPARE(got, first);
}

void tst_MetAcquire::firstPowPair()
{
    // With no pair enabled the result is 0, the index of the first pair, so the result alone does
    // not tell whether a pair is enabled.
    QCOMPARE(MetAcquire().getFirstAvailablePowPair(), 0);
    QCOMPARE(withPair(2, MetPowerPair(true, 0, NA, 3, NA, 1)).getFirstAvailablePowPair(), 2);
    MetAcquire two = withPair(2, MetPowerPair(true, 0, NA, 3, NA, 1));
    // Setting ena is enough, even with the channels still NA: this search looks at ena and not at
    // the channels, and the lowest index wins.
    two.powerPair[1].ena = true;
    QCOMPARE(two.getFirstAvailablePowPair(), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetAcquire)
#include "tst_MetAcquire.moc"
