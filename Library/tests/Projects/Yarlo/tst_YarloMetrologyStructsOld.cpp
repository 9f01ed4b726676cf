/*
 * Converts a binary calibration record in the old layout to the newer calibration structure and
 * checks the result. A Python script builds the file image once, placing fields at fixed byte
 * offsets, and the tests share that image unchanged. One test varies its length to find what the
 * loader accepts; another loads it and follows the values through toMetCalibrationNew(), including
 * the regrouping of grid points and the replacement of non-finite numbers. The last converts a
 * record that was never loaded.
 */
#include "Projects/Yarlo/YarloMetrologyStructsOld.h"
#include "helpers/TestRegistry.h"

#include "Common/PythonOracle.h"

#include <QTest>

#include <cmath>

namespace {
// The old file built field by field at the documented offsets: channel
// blocks of 2624 bytes (the calibration grid from byte 64, rows of 16 points
// of 16 bytes), then the date at 15832, model at 15836, serial at 15848.
const char* oldFileScript = R"PY(
img = bytearray(15872)
def chan(i): return i * 2624
def pt(i, row, col, v, a, ac, pc): struct.pack_into('<ffff', img, chan(i) + 64 + row * 256 + col * 16, v, a, ac, pc)
# channel 0, voltage: unit gain, one row of three points; row 1 opens nothing
struct.pack_into('<iiIff', img, chan(0), 1, -12, 1 << 24, 0.25, 1.0)
for col, v in enumerate((10.0, 60.0, 120.0)):
    pt(0, 0, col, v, 0.5, 1.0 + col / 1000.0, col / 100.0)
pt(0, 1, 2, 5.0, 1.0, 1.0, 0.0)
# channel 3, current: gain 3 x 0.5, phase NaN; column 0 holds rows 0 and 1
struct.pack_into('<iiIff', img, chan(3), 1, 7, 3 << 24, float('nan'), 0.5)
pt(3, 0, 0, 1.0, 0.1, 0.99, -0.1)
pt(3, 1, 0, 2.0, 5.0, 0.98, -0.2)
pt(3, 1, 1, 3.0, 7.0, 1.0, 0.0)
# channel 5: an infinite factor
struct.pack_into('<iiIff', img, chan(5), 1, 0, 1 << 24, 0.0, float('inf'))
struct.pack_into('<i', img, 15832, 1500000000)
img[15836:15848] = text('ABC', 12)
img[15848:15856] = b'SN123456'
print(img.hex())
)PY";
}

class tst_YarloMetrologyStructsOld : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileLength_data();
    void fileLength();
    void convertsTheOldRecord();
    void emptyRecordConverts();

private:
    QByteArray m_image;
};

void tst_YarloMetrologyStructsOld::initTestCase()
{
    QString error;
    const QList<QByteArray> images = PythonOracle::images(oldFileScript, &error);
    QVERIFY2(images.size() == 1, qPrintable(error));
    m_image = images.first();
    // The length tests below add to and cut from this exact size, so a script that produced
    // another size would make their rows meaningless.
    QCOMPARE(m_image.size(), 15872);
}

void tst_YarloMetrologyStructsOld::fileLength_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exact") << 0 << true;
    QTest::newRow("trailing bytes ignored") << 100 << true;
    QTest::newRow("one byte short") << -1 << false;
    QTest::newRow("empty") << -15872 << false;
}

void tst_YarloMetrologyStructsOld::fileLength()
{
    QFETCH(int, extra);
    QFETCH(bool, accepted);
    // A negative extra cuts from the end: -1 leaves 15871 bytes and -15872 leaves none. A positive
    // one appends nonzero bytes, which would show if they leaked into a field.
    const QByteArray bytes = extra >= 0 ? m_image + QByteArray(extra, '\x7f') : m_image.left(m_image.size() + extra);
    ME_CAL_STRUCT record;
    // The marker value shows whether a refused file leaves the caller's record untouched.
    record.CalDate = 77;
    const ErrorCodeString result = ME_CAL_STRUCT::fromFileBytes(bytes, record);
    QCOMPARE(result.errorCode == 0, accepted);
    QCOMPARE(record.CalDate, accepted ? 1500000000 : 77);
    if (!accepted)
        QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
}

void tst_YarloMetrologyStructsOld::convertsTheOldRecord()
{
    ME_CAL_STRUCT record;
    QCOMPARE(ME_CAL_STRUCT::fromFileBytes(m_image, record), ErrorCodeString());
    const MetCalibration_2_0_1 cal = record.toMetCalibrationNew();

    QCOMPARE(cal.rev.toString(), QStringLiteral("2.0.1r"));
    QCOMPARE(cal.calDate.toUTC(), QDateTime::fromSecsSinceEpoch(1500000000, Qt::UTC));
    // The script writes no technician and no standard into the image; this text and the two
    // standard fields are supplied by the conversion.
    QCOMPARE(cal.technician, QStringLiteral("ORVANE"));
    QCOMPARE(cal.model, QStringLiteral("ABC"));
    // The serial fills its eight bytes with no terminator among them.
    QCOMPARE(cal.serialNo, QStringLiteral("SN123456"));
    QCOMPARE(cal.standardModel, QStringLiteral("Fluke"));
    QCOMPARE(cal.standardSerialNo, QStringLiteral("Unknown"));
    QCOMPARE(cal.chan.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(cal.chan[i].chanType, i < 3 ? MetCalibration_2_0_1::MetVoltageChannel
                                             : MetCalibration_2_0_1::MetCurrentChannel);
        // Voltage and current channels point at each other in pairs: 0 with 3, 1 with 4, 2 with 5.
        QCOMPARE(cal.chan[i].calPtsChan, i < 3 ? i + 3 : i - 3);
        QVERIFY(cal.chan[i].adcTempPts.isEmpty() && cal.chan[i].ctTempPts.isEmpty());
    }

    const auto& voltage = cal.chan[0];
    QCOMPARE(voltage.engCallFactor, 1.0);
    QCOMPARE(voltage.phaseCorr, 0.25);
    QCOMPARE(voltage.offsetCorr, -12.0);
    // Voltage points are grouped by row. Row 1 has a point at column 2 but a blank column 0, so it
    // adds no second list.
    QCOMPARE(voltage.calPts.size(), 1);
    QCOMPARE(voltage.calPts[0].size(), 3);
    QCOMPARE(voltage.calPts[0][2].rmsX, 120.0);
    QCOMPARE(voltage.calPts[0][2].rmsY, 0.5);
    // The file stores single precision, so the expected value is rounded to float first; 1.002 as
    // a double would differ by more than QCOMPARE tolerates.
    QCOMPARE(voltage.calPts[0][2].rmsCorr, double(1.002f));
    QCOMPARE(voltage.calPts[0][2].phaseCorr, double(0.02f));

    const auto& current = cal.chan[3];
    // The stored gain is fixed point with 24 fractional bits: (3 << 24) / 2^24 = 3, times the
    // factor 0.5 gives 1.5.
    QCOMPARE(current.engCallFactor, 1.5);
    QCOMPARE(current.phaseCorr, 0.0); // NaN in the file
    QCOMPARE(current.offsetCorr, 7.0);
    // Current points are grouped by column, so column 0 supplies rows 0 and 1. The point at row 1,
    // column 1 lies below a blank one and opens no list.
    QCOMPARE(current.calPts.size(), 1);
    QCOMPARE(current.calPts[0].size(), 2);
    QCOMPARE(current.calPts[0][0].rmsX, double(0.1f));
    // The axes are swapped against the voltage channels: the second stored number, 5.0, becomes
    // rmsX and the first, 2.0, becomes rmsY.
    QCOMPARE(current.calPts[0][1].rmsX, 5.0);
    QCOMPARE(current.calPts[0][1].rmsY, 2.0);
    QCOMPARE(current.calPts[0][1].rmsCorr, double(0.98f));

    // A non-finite result falls back to unit gain, so the channel passes values unscaled.
    QCOMPARE(cal.chan[5].engCallFactor, 1.0); // infinite in the file
    QVERIFY(cal.chan[1].calPts.isEmpty());
}

void tst_YarloMetrologyStructsOld::emptyRecordConverts()
{
    const MetCalibration_2_0_1 cal = ME_CAL_STRUCT().toMetCalibrationNew();
    QCOMPARE(cal.calDate.toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(cal.model, QString());
    QCOMPARE(cal.chan.size(), 6);
    // A zero gain is finite and therefore kept; the fallback to 1.0 does not apply to it.
    QCOMPARE(cal.chan[0].engCallFactor, 0.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloMetrologyStructsOld)
#include "tst_YarloMetrologyStructsOld.moc"
