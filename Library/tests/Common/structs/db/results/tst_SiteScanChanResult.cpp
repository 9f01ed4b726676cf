#include "Common/structs/db/results/SiteScanChanResult.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/db/DbRecordChecks.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {
QJsonArray zeros(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(0);
    return array;
}

QJsonArray zeroPairs(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QJsonArray{0, 0});
    return array;
}

SiteScanChanResult filled()
{
    SiteScanChanResult chan;
    chan.recordKey = 11;
    chan.siteScanTestResultKey = 12;
    chan.channelNumber = 4;
    chan.channelType = SiteScanChanResult::PrimaryCurrent;
    chan.probeSerial = QStringLiteral("P-1");
    chan.probeCalDate = QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6, 7), Qt::UTC);
    chan.rms = 0.1 + 0.2;
    chan.thd = 1.0 / 3.0;
    for (int k = 0; k < 51; ++k)
        chan.harms[k] = Complex(k / 7.0, -k * 0.1);
    for (int i = 0; i < 1024; ++i)
        chan.datapoints[i] = std::sin(i * 0.01) * 170.0;
    return chan;
}
}

class tst_SiteScanChanResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void channelTypeNames_data();
    void channelTypeNames();
    void arraysFromJson_data();
    void arraysFromJson();
    void arrayTexts();
    void arraysFromStoredText_data();
    void arraysFromStoredText();
    void roundTrips();
    void isValid_data();
    void isValid();
};

void tst_SiteScanChanResult::everyKey()
{
    QJsonObject defaults = RecordChecks::joined(
        R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
        R"("siteScanTestResultKey":"0","channelNumber":0,"channelType":"ChannelTypeUnknown","probeSerial":"",
           "probeModel":"","probeSoftwareRev":"","probeCalDate":"","rms":0,"phase":0,"offset":0,
           "rmsFundamental":0,"thd":0,"period":0)");
    defaults.insert("harms", zeroPairs(51));
    defaults.insert("datapoints", zeros(1024));
    QJsonArray points = zeros(1024);
    points[7] = 2.5;
    QJsonArray harms = zeroPairs(51);
    harms[1] = QJsonArray{120, -30};
    DbRecordChecks::everyKeyRoundTripsAndCompares<SiteScanChanResult>(
        defaults, QJsonObject{{"channelType", "Primary Voltage"},
                              {"probeCalDate", "2020-01-02 03:04:05.006"},
                              {"harms", harms},
                              {"datapoints", points}});
}

void tst_SiteScanChanResult::channelTypeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("voltage") << "Voltage" << int(SiteScanChanResult::Voltage);
    QTest::newRow("current") << "Current" << int(SiteScanChanResult::Current);
    QTest::newRow("primary voltage") << "Primary Voltage" << int(SiteScanChanResult::PrimaryVoltage);
    QTest::newRow("primary current") << "Primary Current" << int(SiteScanChanResult::PrimaryCurrent);
    QTest::newRow("letter case") << "primary current" << -1;
    QTest::newRow("no space") << "PrimaryCurrent" << -1;
    QTest::newRow("unknown name") << "ChannelTypeUnknown" << -1;
}

void tst_SiteScanChanResult::channelTypeNames()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    const auto channelType = SiteScanChanResult::ChannelType(type);
    QCOMPARE(int(SiteScanChanResult::toChannelType(text)), type);
    QCOMPARE(int(SiteScanChanResult(QJsonObject{{"channelType", text}}).channelType), type);
    QCOMPARE(int(SiteScanChanResult(KeyValues{{"channelType", text}}).channelType), type);
    if (type >= 0) {
        QCOMPARE(SiteScanChanResult::toChannelTypeString(channelType), text);
        SiteScanChanResult chan;
        chan.channelType = channelType;
        QCOMPARE(chan.toKeyValues().value("channelType"), text);
    }
    QCOMPARE(SiteScanChanResult::toChannelTypeString(SiteScanChanResult::ChannelType(7)),
             QStringLiteral("ChannelTypeUnknown"));
    QCOMPARE(SiteScanChanResult::allChannelTypes(),
             (QVector<SiteScanChanResult::ChannelType>{SiteScanChanResult::Voltage, SiteScanChanResult::Current,
                                                       SiteScanChanResult::PrimaryVoltage,
                                                       SiteScanChanResult::PrimaryCurrent}));
}

void tst_SiteScanChanResult::arraysFromJson_data()
{
    QTest::addColumn<QJsonValue>("harms");
    QTest::addColumn<QJsonValue>("datapoints");
    QTest::addColumn<double>("harm1");
    QTest::addColumn<double>("harm2");
    QTest::addColumn<double>("point0");
    QJsonArray harms = zeroPairs(51);
    harms[1] = QJsonArray{1};
    harms[2] = QJsonArray{3, 4};
    QJsonArray shortHarms = harms;
    shortHarms.removeLast();
    QJsonArray points = zeros(1024);
    points[0] = 9;
    QJsonArray shortPoints = points;
    shortPoints.removeLast();
    QJsonArray oddPoints = points;
    oddPoints[0] = QStringLiteral("x");
    QTest::newRow("exact sizes") << QJsonValue(harms) << QJsonValue(points) << 0.0 << 3.0 << 9.0;
    QTest::newRow("50 harmonics, 1023 points") << QJsonValue(shortHarms) << QJsonValue(shortPoints) << 0.0 << 0.0
                                               << 0.0;
    QTest::newRow("point not a number") << QJsonValue(harms) << QJsonValue(oddPoints) << 0.0 << 3.0 << 0.0;
    QTest::newRow("objects") << QJsonValue(QJsonObject()) << QJsonValue(QJsonObject()) << 0.0 << 0.0 << 0.0;
}

void tst_SiteScanChanResult::arraysFromJson()
{
    QFETCH(QJsonValue, harms);
    QFETCH(QJsonValue, datapoints);
    QFETCH(double, harm1);
    QFETCH(double, harm2);
    QFETCH(double, point0);
    const SiteScanChanResult chan(QJsonObject{{"harms", harms}, {"datapoints", datapoints}});
    QCOMPARE(chan.harms[1].a, harm1);
    QCOMPARE(chan.harms[2].a, harm2);
    QCOMPARE(chan.datapoints[0], point0);
}

void tst_SiteScanChanResult::arrayTexts()
{
    const KeyValues row = SiteScanChanResult().toKeyValues();
    QVERIFY(row.value("harms").startsWith(QStringLiteral("[[0,0],[0,0],")));
    QVERIFY(row.value("datapoints").startsWith(QStringLiteral("[0,0,")));
    QVERIFY(!row.value("datapoints").contains(QLatin1Char(' ')));

    MetHarmonics harms;
    fromQString(QStringLiteral("not json"), harms);
    QVERIFY(harms == MetHarmonics());
    MetWaveform points;
    points[3] = 1;
    fromQString(QString(), points);
    QVERIFY(points == MetWaveform());
}

// Array texts in the forms another writer may have stored read exactly as a
// JSON document reads them, bit for bit (negative zero and NaN included).
void tst_SiteScanChanResult::arraysFromStoredText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("separator");
    QStringList entries;
    for (int i = 0; i < 1024; ++i)
        entries << QString::number(std::sin(i / 163.0) * 169.70562748477141, 'g', 17);
    QStringList odd = entries;
    const QStringList forms = {"-0", "-0.0", "\"NaN\"", "\"-Infinity\"", "1E-5", "2.5e+300", "-7e0", "0.0"};
    for (int i = 0; i < forms.size(); ++i)
        odd[i] = forms.at(i);
    QStringList withNull = odd;
    withNull[9] = QStringLiteral("null");
    QTest::newRow("compact") << entries << ",";
    QTest::newRow("exponents, negative zero, named values") << odd << ",";
    QTest::newRow("white space") << odd << ", ";
    QTest::newRow("null entry") << withNull << ",";
    QTest::newRow("an entry short") << QStringList(odd.mid(1)) << ",";
}

void tst_SiteScanChanResult::arraysFromStoredText()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, separator);
    const QString points = "[" + entries.join(separator) + "]";
    QStringList pairs;
    for (int k = 0; k + 1 < entries.size() && pairs.size() < 51; k += 2)
        pairs << "[" + entries.at(k) + separator + entries.at(k + 1) + "]";
    const QString harms = "[" + pairs.join(separator) + "]";

    const SiteScanChanResult chan(KeyValues{{"harms", harms}, {"datapoints", points}});
    const MetWaveform documentPoints(QJsonDocument::fromJson(points.toUtf8()).array());
    const MetHarmonics documentHarms(QJsonDocument::fromJson(harms.toUtf8()).array());
    QVERIFY(std::memcmp(chan.datapoints.data(), documentPoints.data(), sizeof(double) * MetWaveform::count) == 0);
    QVERIFY(std::memcmp(chan.harms.data(), documentHarms.data(), sizeof(Complex) * MetHarmonics::count) == 0);
}

// The row keeps every double exactly, the array texts included.
void tst_SiteScanChanResult::roundTrips()
{
    SiteScanChanResult chan = filled();
    QVERIFY(SiteScanChanResult(chan.toJsonObj()) == chan);
    const SiteScanChanResult read(chan.toKeyValues());
    QCOMPARE(read.rms, 0.1 + 0.2);
    QCOMPARE(read.harms[50].a, 50 / 7.0);
    QVERIFY(read == chan);

    chan.datapoints[5] = std::nan("");
    chan.harms[3].b = std::numeric_limits<double>::infinity();
    const SiteScanChanResult copy = chan;
    QVERIFY(copy == chan);
    QVERIFY(SiteScanChanResult(chan.toKeyValues()) == chan);
    chan.datapoints[6] += 1e-12;
    QVERIFY(copy != chan);
}

void tst_SiteScanChanResult::isValid_data()
{
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<qint64>("testKey");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reason");
    QTest::newRow("default") << 0LL << 0LL << false << -1 << "Unknown channel type!";
    QTest::newRow("voltage") << 0LL << 0LL << false << 0 << "";
    QTest::newRow("type past the table") << 0LL << 0LL << false << 4 << "Unknown channel type!";
    QTest::newRow("record key") << 0LL << 0LL << true << 0 << "RecordKey should not be empty!";
    QTest::newRow("test key before type") << 1LL << 0LL << true << -1 << "siteScanTestResultKey should not be empty!";
    QTest::newRow("stored") << 1LL << 2LL << true << 3 << "";
}

void tst_SiteScanChanResult::isValid()
{
    QFETCH(qint64, recordKey);
    QFETCH(qint64, testKey);
    QFETCH(bool, checkRecordKey);
    QFETCH(int, type);
    QFETCH(QString, reason);
    SiteScanChanResult chan;
    chan.recordKey = recordKey;
    chan.siteScanTestResultKey = testKey;
    chan.channelType = SiteScanChanResult::ChannelType(type);
    QCOMPARE(chan.isValid(checkRecordKey),
             reason.isEmpty() ? ErrorCodeString()
                              : ErrorCodeString(ERR_BAD_DATA, "Invalid SiteScanChanResult entry - " + reason));
}

ORVANE_TEST_GUILESS_MAIN(tst_SiteScanChanResult)
#include "tst_SiteScanChanResult.moc"
