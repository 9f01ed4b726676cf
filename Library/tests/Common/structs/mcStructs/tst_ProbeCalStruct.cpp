#include "Common/drivers/CRC16.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
template<class R>
QByteArray probeCalBytesOf(const R& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
}

template<class R>
R fromBytes(const QByteArray& bytes)
{
    R record;
    std::memcpy(static_cast<void*>(&record), bytes.constData(), sizeof record);
    return record;
}

const QVector<float> legacyPhases{0.25f, -0.5f, 0.0f};
// Used points of each legacy table: a short one, a full one, an empty one.
const QVector<int> legacyUsed{4, 12, 0};

ProbeCalPoint usedPoint(int k)
{
    ProbeCalPoint point;
    point.amplitude = float((k + 1) * 10.0);
    point.amplCorr = float(1.0 + 0.001 * (k + 1));
    point.phaseCorr = float(0.01 * (k + 1));
    return point;
}

// A calibrated 1.0.0 record as the first probes carried it; the Python
// oracle builds the same image byte by byte.
ProbeCalStruct_1_0_0 legacyRecord(const QVector<float>& factors)
{
    ProbeCalStruct_1_0_0 record;
    record.setModel("R57-1946");
    record.setSerial("SN-000123");
    for (int r = 0; r < 3; ++r) {
        record.ranges[r].conversionFactor = factors.at(r);
        record.ranges[r].phaseCorrection = legacyPhases.at(r);
        for (int k = 0; k < legacyUsed.at(r); ++k)
            record.ranges[r].pwl[k] = usedPoint(k);
    }
    record.measureType = ProbeCalStruct_1_0_0::MeasureType::VoltageDerivative;
    record.calibrated = true;
    record.updateCRC16();
    return record;
}

qint64 legacyCalDate()
{
    return QDateTime(QDate(2020, 9, 12), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// Puts a table of the given amplitudes into a range; used points correct a
// little, empty ones nothing.
template<class Range>
void fillTable(Range& range, const QVector<float>& amplitudes)
{
    for (int k = 0; k < amplitudes.size(); ++k) {
        range.pwl[k].amplitude = amplitudes.at(k);
        range.pwl[k].amplCorr = amplitudes.at(k) == 0 ? 1.0f : 1.02f;
    }
}

// Runs one revision's upgrade on a blank memory.
template<class R>
void checkBlankImageStays(char fill)
{
    const QByteArray blank(512, fill);
    R record = fromBytes<R>(blank);
    record.updateFromPrevRev();
    QCOMPARE(probeCalBytesOf(record), blank);
    QVERIFY(!record.isStructValid());
}
}

class tst_ProbeCalStruct : public QObject
{
    Q_OBJECT

private slots:
    void checksum();
    void blankImages_data();
    void blankImages();
    void tables_data();
    void tables();
    void upgradeChain_data();
    void upgradeChain();
    void upgradeStopsAtUnsoundRecord();
    void revisionChecks();
    void legacyTableLength();
    void texts_data();
    void texts();
    void signedZeroDiffers();
    void jsonRoundTrip();
    void jsonWithoutUsableRevision_data();
    void jsonWithoutUsableRevision();
    void jsonOwnRevision();
    void jsonOlderRevisionUpgrades();
    void matchesIndependentImages();
};

void tst_ProbeCalStruct::checksum()
{
    ProbeCalStruct_1_1_1 record;
    QCOMPARE(record.checksum, quint16(0));
    QVERIFY(!record.isChecksumValid());
    record.updateCRC16();
    QVERIFY(record.isChecksumValid());
    QVERIFY(record.isStructValid());

    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (int i = 0; i < 510; ++i) {
        bytes[i] ^= 0x01;
        QVERIFY2(!record.isChecksumValid(), qPrintable(QString("byte %1").arg(i)));
        bytes[i] ^= 0x01;
    }
    QVERIFY(record.isChecksumValid());
}

void tst_ProbeCalStruct::blankImages_data()
{
    QTest::addColumn<char>("fill");
    QTest::newRow("erased") << char(0xFF);
    QTest::newRow("zeroed") << char(0x00);
}

void tst_ProbeCalStruct::blankImages()
{
    QFETCH(char, fill);
    checkBlankImageStays<ProbeCalStruct_1_0_0>(fill);
    checkBlankImageStays<ProbeCalStruct_1_0_1>(fill);
    checkBlankImageStays<ProbeCalStruct_1_1_0>(fill);
    checkBlankImageStays<ProbeCalStruct_1_1_1>(fill);
}

void tst_ProbeCalStruct::tables_data()
{
    QTest::addColumn<QVector<float>>("amplitudes");
    QTest::addColumn<float>("lastAmplCorr");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<bool>("firstRangePresent");
    QTest::addColumn<bool>("tableRangePresent");
    QTest::addColumn<bool>("valid11");
    QTest::addColumn<bool>("valid10");

    using V = QVector<float>;
    QTest::newRow("rising") << V{1, 2, 3} << 1.02f << true << true << true << true << true;
    QTest::newRow("all empty") << V{} << 1.0f << true << true << true << true << true;
    QTest::newRow("repeated amplitude") << V{1, 2, 2} << 1.02f << true << true << true << false << false;
    QTest::newRow("falling") << V{1, 3, 2} << 1.02f << true << true << true << false << false;
    QTest::newRow("used after empty") << V{1, 2, 0, 3} << 1.02f << true << true << true << false << false;
    QTest::newRow("empty point corrects") << V{1, 2, 0} << 0.5f << true << true << true << false << false;
    QTest::newRow("negative amplitude") << V{-1} << 1.02f << true << true << true << false << false;
    QTest::newRow("uncalibrated, any table") << V{1, 2, 0, 3} << 1.02f << false << false << true << true << true;
    QTest::newRow("absent range not walked") << V{1, 2, 2} << 1.02f << true << true << false << true << true;
    // Probes calibrated with 1.0.x may lack their first range.
    QTest::newRow("first range absent") << V{1, 2} << 1.02f << true << false << true << true << true;
    QTest::newRow("calibrated without any range") << V{1, 2} << 1.02f << true << false << false << false << true;
    QTest::newRow("uncalibrated without any range") << V{1, 2} << 1.02f << false << false << false << true << true;
}

template<class R>
static bool tableValidity(const QVector<float>& amplitudes, float lastAmplCorr, bool calibrated,
                          bool firstRangePresent, bool tableRangePresent)
{
    R record;
    record.calibrated = calibrated;
    record.ranges[0].conversionFactor = firstRangePresent ? 2.0f : -1.0f;
    record.ranges[2].conversionFactor = tableRangePresent ? 3.0f : -1.0f;
    fillTable(record.ranges[2], amplitudes);
    if (!amplitudes.isEmpty())
        record.ranges[2].pwl[amplitudes.size() - 1].amplCorr = lastAmplCorr;
    return record.isPwlValid();
}

void tst_ProbeCalStruct::tables()
{
    QFETCH(QVector<float>, amplitudes);
    QFETCH(float, lastAmplCorr);
    QFETCH(bool, calibrated);
    QFETCH(bool, firstRangePresent);
    QFETCH(bool, tableRangePresent);
    QFETCH(bool, valid11);
    QFETCH(bool, valid10);
    QCOMPARE(tableValidity<ProbeCalStruct_1_1_1>(amplitudes, lastAmplCorr, calibrated, firstRangePresent,
                                                 tableRangePresent),
             valid11);
    QCOMPARE(tableValidity<ProbeCalStruct_1_0_1>(amplitudes, lastAmplCorr, calibrated, firstRangePresent,
                                                 tableRangePresent),
             valid10);
}

void tst_ProbeCalStruct::upgradeChain_data()
{
    QTest::addColumn<QVector<float>>("factors");
    QTest::addColumn<bool>("calibrated");
    using V = QVector<float>;
    QTest::newRow("three ranges") << V{1.0f, 2.0f, 0.5f} << true;
    // Absent ranges stay absent rather than turn into a factor of -40.7.
    QTest::newRow("third range absent") << V{1.0f, 2.0f, -1.0f} << true;
    QTest::newRow("first range absent") << V{-1.0f, 2.0f, 0.5f} << true;
    QTest::newRow("second range only") << V{-1.0f, 2.0f, -1.0f} << true;
    QTest::newRow("third range only") << V{-1.0f, -1.0f, 0.5f} << true;
    // Sound in 1.0.x; with no range it calibrates nothing.
    QTest::newRow("no range") << V{-1.0f, -1.0f, -1.0f} << false;
}

// Every sound 1.0.0 record passes every revision on its way to 1.1.1, in one
// call, and arrives sound.
void tst_ProbeCalStruct::upgradeChain()
{
    QFETCH(QVector<float>, factors);
    QFETCH(bool, calibrated);
    const ProbeCalStruct_1_0_0 legacy = legacyRecord(factors);
    QVERIFY(legacy.isStructValid());
    QVector<float> scaled;
    for (float factor : factors)
        scaled << (factor == -1.0f ? -1.0f : float(double(factor) * 40.74366543152521));

    auto r101 = fromBytes<ProbeCalStruct_1_0_1>(probeCalBytesOf(legacy));
    r101.updateFromPrevRev();
    QCOMPARE(r101.rev, Version(1, 0, 1, 'r'));
    QVERIFY(r101.isStructValid());
    for (int r = 0; r < 3; ++r)
        QCOMPARE(r101.ranges[r].conversionFactor, scaled.at(r));

    auto r110 = fromBytes<ProbeCalStruct_1_1_0>(probeCalBytesOf(legacy));
    r110.updateFromPrevRev();
    QCOMPARE(r110.rev, Version(1, 1, 0, 'r'));
    QVERIFY(r110.isStructValid());
    QCOMPARE(r110.ranges[1].phaseCorrection, -0.5f);

    auto record = fromBytes<ProbeCalStruct_1_1_1>(probeCalBytesOf(legacy));
    record.updateFromPrevRev();
    QCOMPARE(record.rev, Version(1, 1, 1, 'r'));
    QVERIFY(record.isStructValid());
    const QByteArray image = probeCalBytesOf(record);
    QCOMPARE(qFromLittleEndian<quint16>(image.constData() + 510), CRC16(image.constData(), 510));

    QCOMPARE(record.getModel(), QString("R57-1946"));
    QCOMPARE(record.getSerial(), QString("SN-000123"));
    QCOMPARE(record.calDate, legacyCalDate());
    QCOMPARE(record.measureType, ProbeCalStruct_1_1_1::MeasureType::VoltageDerivative);
    QCOMPARE(record.calibrated, calibrated);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.padding), 20), QByteArray(20, '\0'));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(record.ranges[r].conversionFactor, scaled.at(r));
        QCOMPARE(record.ranges[r].isPresent(), factors.at(r) != -1.0f);
        QCOMPARE(record.ranges[r].phaseCorrection, -legacyPhases.at(r));
        QCOMPARE(record.ranges[r].minValue, 1.0f);
        QCOMPARE(record.ranges[r].maxValue, 1000.0f);
    }
    QVERIFY(std::signbit(record.ranges[2].phaseCorrection));
}

// Where the first legacy table point goes: a table with room keeps all its
// points; a full one of 12 must lose one and drops point 0.
void tst_ProbeCalStruct::legacyTableLength()
{
    auto record = fromBytes<ProbeCalStruct_1_1_1>(probeCalBytesOf(legacyRecord({1.0f, 2.0f, 0.5f})));
    record.updateFromPrevRev();
    QVERIFY(record.isStructValid());
    for (int k = 0; k < 11; ++k) {
        const ProbeCalPoint& shortTable = record.ranges[0].pwl[k];
        const ProbeCalPoint expected = k < 4 ? usedPoint(k) : ProbeCalPoint();
        QCOMPARE(shortTable.amplitude, expected.amplitude);
        QCOMPARE(shortTable.amplCorr, expected.amplCorr);
        QCOMPARE(shortTable.phaseCorr, -expected.phaseCorr);
        QVERIFY(std::signbit(shortTable.phaseCorr));

        const ProbeCalPoint& fullTable = record.ranges[1].pwl[k];
        QCOMPARE(fullTable.amplitude, usedPoint(k + 1).amplitude);
        QCOMPARE(fullTable.amplCorr, usedPoint(k + 1).amplCorr);
        QCOMPARE(fullTable.phaseCorr, -usedPoint(k + 1).phaseCorr);

        QCOMPARE(record.ranges[2].pwl[k].amplitude, 0.0f);
    }
}

void tst_ProbeCalStruct::upgradeStopsAtUnsoundRecord()
{
    ProbeCalStruct_1_1_0 old;
    old.ranges[0].phaseCorrection = 1.5f;
    old.updateCRC16();
    old.checksum ^= 0x0100;
    auto record = fromBytes<ProbeCalStruct_1_1_1>(probeCalBytesOf(old));
    record.updateFromPrevRev();
    QCOMPARE(probeCalBytesOf(record), probeCalBytesOf(old));
    QVERIFY(!record.isRevCorrect());
}

void tst_ProbeCalStruct::revisionChecks()
{
    ProbeCalStruct_1_1_1 later;
    later.rev = Version(1, 2, 0, 'r');
    later.updateCRC16();
    const QByteArray before = probeCalBytesOf(later);
    later.updateFromPrevRev();
    QCOMPARE(probeCalBytesOf(later), before);
    QVERIFY(!later.isRevCorrect());

    // The first revision also owns records from before revisions were numbered.
    ProbeCalStruct_1_0_0 first;
    first.rev = Version(0, 9, 0, 'r');
    QVERIFY(first.isRevCorrect());
    first.rev = Version(1, 0, 1, 'r');
    QVERIFY(!first.isRevCorrect());
    ProbeCalStruct_1_0_1 second;
    second.rev = Version(1, 0, 0, 'r');
    QVERIFY(!second.isRevCorrect());
}

void tst_ProbeCalStruct::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored16");
    QTest::addColumn<QByteArray>("stored12");
    const QString twenty("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("short") << "R57-1946" << QByteArray("R57-1946").append(8, '\0')
                           << QByteArray("R57-1946").append(4, '\0');
    QTest::newRow("too long") << twenty << twenty.left(16).toLatin1() << twenty.left(12).toLatin1();
    // Seventeen UTF-8 bytes: the cut falls inside the last character.
    const QString multiByte = QString("a") + QString(8, QChar(0xC4));
    QTest::newRow("cut inside a character") << multiByte << multiByte.toUtf8().left(16) << multiByte.toUtf8().left(12);
    QTest::newRow("empty") << QString() << QByteArray(16, '\0') << QByteArray(12, '\0');
}

void tst_ProbeCalStruct::texts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored16);
    QFETCH(QByteArray, stored12);
    ProbeCalStruct_1_1_1 current;
    std::memset(current.serial, 'x', sizeof current.serial);
    current.setModel(text);
    current.setSerial(text);
    QCOMPARE(QByteArray(current.model, 16), stored16);
    QCOMPARE(QByteArray(current.serial, 16), stored16);
    QCOMPARE(current.getModel(), QString::fromUtf8(stored16.constData(), int(qstrnlen(stored16.constData(), 16))));

    ProbeCalStruct_1_0_0 legacy;
    legacy.setModel(text);
    QCOMPARE(QByteArray(legacy.model, 12), stored12);
    QCOMPARE(legacy.getSerial(), QString());
}

void tst_ProbeCalStruct::signedZeroDiffers()
{
    ProbeCalStruct_1_1_1 plus;
    plus.calDate = 0;
    ProbeCalStruct_1_1_1 minus = plus;
    QCOMPARE(minus, plus);
    minus.ranges[1].pwl[3].phaseCorr = -0.0f;
    QVERIFY(minus != plus);
}

void tst_ProbeCalStruct::jsonRoundTrip()
{
    ProbeCalStruct_1_1_1 record;
    record.setModel("R57-1946");
    record.setSerial("0123456789abcdef");
    record.setCalDate(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 765), Qt::UTC));
    record.ranges[0].conversionFactor = 40.5f;
    record.ranges[0].phaseCorrection = -0.125f;
    record.ranges[0].minValue = 0.5f;
    record.ranges[0].maxValue = 2000.0f;
    fillTable(record.ranges[0], {0.1f, 1.0f, 10.0f, 100.0f});
    record.ranges[0].pwl[2].phaseCorr = 0.0625f;
    record.ranges[1].conversionFactor = 4.05f;
    record.measureType = ProbeCalStruct_1_1_1::MeasureType::CurrentIntegral;
    record.calibrated = true;
    record.updateCRC16();
    QVERIFY(record.isStructValid());

    const QJsonObject json = record.toJsonObj();
    QCOMPARE(json.value("rev").toString(), QString("1.1.1r"));
    QCOMPARE(json.value("calDate").toString(), QString("2024-02-29 23:59:58.765"));
    QCOMPARE(json.value("measureType").toInt(), 2);
    QCOMPARE(json.value("ranges").toArray().at(0).toObject().value("pwl").toArray().size(), 11);
    QVERIFY(!json.contains("padding"));
    const QByteArray text = QJsonDocument(json).toJson();
    QCOMPARE(ProbeCalStruct_1_1_1(QJsonDocument::fromJson(text).object()), record);

    ProbeCalStruct_1_0_0 legacy = legacyRecord({1.0f, 2.0f, -1.0f});
    const QJsonObject legacyJson = legacy.toJsonObj();
    QVERIFY(!legacyJson.contains("calDate"));
    QCOMPARE(legacyJson.value("ranges").toArray().at(0).toObject().value("pwl").toArray().size(), 12);
    QCOMPARE(ProbeCalStruct_1_0_0(QJsonDocument::fromJson(QJsonDocument(legacyJson).toJson()).object()), legacy);
}

void tst_ProbeCalStruct::jsonWithoutUsableRevision_data()
{
    QTest::addColumn<QJsonValue>("json");
    QJsonObject valid = legacyRecord({1.0f, 2.0f, 0.5f}).toJsonObj();
    QJsonObject noRev = valid;
    noRev.remove("rev");
    QJsonObject unknownRev = valid;
    unknownRev.insert("rev", "1.2.0r");
    // A calibrated 1.0.0 table that is not sound (a point after an empty one).
    QJsonObject unsound = valid;
    QJsonArray ranges = unsound.value("ranges").toArray();
    QJsonObject range = ranges.at(0).toObject();
    QJsonArray pwl = range.value("pwl").toArray();
    pwl.replace(6, QJsonObject{{"amplitude", 70}});
    range.insert("pwl", pwl);
    ranges.replace(0, range);
    unsound.insert("ranges", ranges);

    QTest::newRow("not an object") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("no rev") << QJsonValue(noRev);
    QTest::newRow("unknown rev") << QJsonValue(unknownRev);
    QTest::newRow("unsound older record") << QJsonValue(unsound);
}

void tst_ProbeCalStruct::jsonWithoutUsableRevision()
{
    QFETCH(QJsonValue, json);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const ProbeCalStruct_1_1_1 record(json);
    QVERIFY(record.calDate >= before && record.calDate <= QDateTime::currentMSecsSinceEpoch());
    ProbeCalStruct_1_1_1 expected;
    expected.calDate = record.calDate;
    QCOMPARE(record, expected);
    QCOMPARE(record.checksum, quint16(0));
}

void tst_ProbeCalStruct::jsonOwnRevision()
{
    ProbeCalStruct_1_1_1 source;
    source.ranges[0].conversionFactor = 10.0f;
    source.ranges[1].conversionFactor = 20.0f;
    fillTable(source.ranges[1], {5.0f, 50.0f});
    source.updateCRC16();
    const QJsonObject json = source.toJsonObj();

    QJsonObject wrongChecksum = json;
    wrongChecksum.insert("checksum", 1234);
    const ProbeCalStruct_1_1_1 recomputed(wrongChecksum);
    QVERIFY(recomputed.isChecksumValid());
    QCOMPARE(recomputed, source);

    QJsonObject twoRanges = json;
    twoRanges.insert("ranges", QJsonArray{json.value("ranges").toArray().at(0), json.value("ranges").toArray().at(1)});
    const ProbeCalStruct_1_1_1 defaultRanges(twoRanges);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(probeCalBytesOf(defaultRanges.ranges[r]), probeCalBytesOf(ProbeCalStruct_1_1_1::ProbeCalRange()));

    for (int length : {10, 12}) {
        QJsonArray ranges = json.value("ranges").toArray();
        QJsonObject range = ranges.at(1).toObject();
        QJsonArray pwl;
        for (int k = 0; k < length; ++k)
            pwl.append(QJsonObject{{"amplitude", k + 1}});
        range.insert("pwl", pwl);
        ranges.replace(1, range);
        QJsonObject wrongLength = json;
        wrongLength.insert("ranges", ranges);
        const ProbeCalStruct_1_1_1 record(wrongLength);
        QCOMPARE(record.ranges[1].conversionFactor, 20.0f);
        QCOMPARE(probeCalBytesOf(record.ranges[1].pwl), probeCalBytesOf(ProbeCalStruct_1_1_1::ProbeCalRange().pwl));
    }

    QJsonObject typeAsText = json;
    typeAsText.insert("measureType", "Voltage");
    QCOMPARE(ProbeCalStruct_1_1_1(typeAsText).measureType, ProbeCalStruct_1_1_1::MeasureType::Current);
    QJsonObject typeAsNumber = json;
    typeAsNumber.insert("measureType", 4);
    QCOMPARE(ProbeCalStruct_1_1_1(typeAsNumber).measureType, ProbeCalStruct_1_1_1::MeasureType::VoltageDerivative);

    QJsonObject noDate = json;
    noDate.remove("calDate");
    QCOMPARE(ProbeCalStruct_1_1_1(noDate).calDate, qint64(0));
    QJsonObject badDate = json;
    badDate.insert("calDate", "2020-13-01 00:00:00.000");
    QCOMPARE(ProbeCalStruct_1_1_1(badDate).calDate, qint64(0));
}

// JSON of an older revision is read as that revision and upgraded.
void tst_ProbeCalStruct::jsonOlderRevisionUpgrades()
{
    ProbeCalStruct_1_0_1 older = fromBytes<ProbeCalStruct_1_0_1>(probeCalBytesOf(legacyRecord({1.0f, 2.0f, 0.5f})));
    older.updateFromPrevRev();
    QVERIFY(older.isStructValid());

    const ProbeCalStruct_1_1_1 fromJson(older.toJsonObj());
    auto fromImage = fromBytes<ProbeCalStruct_1_1_1>(probeCalBytesOf(older));
    fromImage.updateFromPrevRev();
    QVERIFY(fromJson.isStructValid());
    QCOMPARE(fromJson, fromImage);
    QCOMPARE(fromJson.getModel(), QString("R57-1946"));
    QCOMPARE(fromJson.calDate, legacyCalDate());
    QCOMPARE(fromJson.ranges[1].pwl[0].phaseCorr, -usedPoint(1).phaseCorr);
}

// Python builds a 1.0.0 image and the 1.1.1 image it must become from the
// offset tables alone; ours must match byte for byte.
void tst_ProbeCalStruct::matchesIndependentImages()
{
    if (PythonOracle::python().isEmpty())
        QSKIP("python3 not installed");
    const char* script = R"PY(
def seal(image):
    assert len(image) == 512
    return image[:510] + struct.pack('<H', crc16(image[:510]))

phases = [0.25, -0.5, 0.0]
used = [4, 12, 0]

def point(k, n):
    if k < n:
        return (f32((k + 1) * 10.0), f32(1.0 + 0.001 * (k + 1)), f32(0.01 * (k + 1)))
    return (0.0, 1.0, 0.0)

# One pair of images for each set of factors: a probe with all its ranges,
# and one without its first.
for factors in ([1.0, 2.0, -1.0], [-1.0, 2.0, 0.5]):
    # 1.0.0: rev, 12-byte texts at 4 and 16, three 160-byte ranges from 28,
    # measure type at 508, calibrated at 509, CRC at 510.
    old = bytes([1, 0, 0, ord('r')]) + text('R57-1946', 12) + text('SN-000123', 12)
    for r in range(3):
        old += struct.pack('<4f', factors[r], phases[r], 1.0, 1000.0)
        for k in range(12):
            old += struct.pack('<3f', *point(k, used[r]))
    old = seal(old + bytes([4, 1, 0, 0]))

    # 1.1.1: rev, 20 reserved bytes, 16-byte texts at 24 and 40, date at 56,
    # three 148-byte ranges from 64, then as above.
    cal_date = int(time.mktime((2020, 9, 12, 0, 0, 0, 0, 0, -1))) * 1000
    new = bytes([1, 1, 1, ord('r')]) + bytes(20) + text('R57-1946', 16) + text('SN-000123', 16)
    new += struct.pack('<q', cal_date)
    for r in range(3):
        f = f32(factors[r])
        factor = f if f == -1.0 else f * (128 / math.pi)
        new += struct.pack('<4f', factor, -f32(phases[r]), 1.0, 1000.0)
        first = 1 if used[r] == 12 else 0
        for k in range(11):
            a, c, p = point(k + first, used[r])
            new += struct.pack('<3f', a, c, -p)
    new = seal(new + bytes([4, 1, 0, 0]))

    print(old.hex())
    print(new.hex())
)PY";
    QString error;
    const QList<QByteArray> images = PythonOracle::images(script, &error);
    QVERIFY2(images.size() == 4, qPrintable(error));

    const QVector<QVector<float>> factorSets{{1.0f, 2.0f, -1.0f}, {-1.0f, 2.0f, 0.5f}};
    for (int set = 0; set < factorSets.size(); ++set) {
        const ProbeCalStruct_1_0_0 legacy = legacyRecord(factorSets.at(set));
        QCOMPARE(probeCalBytesOf(legacy).toHex(), images.at(2 * set).toHex());

        auto upgraded = fromBytes<ProbeCalStruct_1_1_1>(images.at(2 * set));
        upgraded.updateFromPrevRev();
        QCOMPARE(probeCalBytesOf(upgraded).toHex(), images.at(2 * set + 1).toHex());
        QVERIFY(upgraded.isStructValid());
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_ProbeCalStruct)
#include "tst_ProbeCalStruct.moc"
