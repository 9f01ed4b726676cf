#include "Projects/Kevaru/MetCalibrationOld.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

class tst_MetCalibrationOld : public QObject
{
    Q_OBJECT

private slots:
    void emptyObjectConverts();
    void channelArraysOfOtherLengths_data();
    void channelArraysOfOtherLengths();
    void voltageRows();
    void currentColumns();
    void offsetAndGain();
    void gainCorrReading_data();
    void gainCorrReading();
    void legacyGridRule_data();
    void legacyGridRule();
    void roundTrip();
};

namespace {
QJsonObject point(double volts, double amps, double ampCorr = 1, double phaseCorr = 0)
{
    return {{"volts", volts}, {"amps", amps}, {"ampCorr", ampCorr}, {"phaseCorr", phaseCorr}};
}

QJsonArray row(const QVector<QJsonObject>& points)
{
    QJsonArray array;
    for (int c = 0; c < MetChanCalibrationOld::gridColumns; ++c)
        array.append(c < points.size() ? points.at(c) : point(0, 0));
    return array;
}

QJsonArray grid(const QVector<QJsonArray>& rows)
{
    QJsonArray array;
    for (int r = 0; r < MetChanCalibrationOld::gridRows; ++r)
        array.append(r < rows.size() ? rows.at(r) : row({}));
    return array;
}

QJsonObject withChannel(int position, const QJsonObject& channel)
{
    QJsonArray channels;
    for (int c = 0; c < MetCalibrationOld::numChannels; ++c)
        channels.append(c == position ? channel : QJsonObject());
    return {{"chan", channels}};
}
}

// The defaults by hand: 2e9 x 256 / 2^32, and for the admittance input the
// same divided by the root of 1.0625.
void tst_MetCalibrationOld::emptyObjectConverts()
{
    const MetCalibration_3_0_0 cal = MetCalibrationOld(QJsonObject()).toMetCalibrationNew();
    QCOMPARE(cal.rev.toString(), QString("3.0.0r"));
    QCOMPARE(cal.chan.size(), 10);
    QCOMPARE(cal.technician, QString("ORVANE"));
    QCOMPARE(cal.standardModel, QString("Fluke"));
    QCOMPARE(cal.standardSerialNo, QString("Unknown"));
    QCOMPARE(cal.calibratedFrequency, 60.0);
    QVERIFY(cal.meteringPhasors);
    QVERIFY(cal.calDate.isNull());
    QVERIFY(cal.model.isEmpty() && cal.serialNo.isEmpty());
    const QVector<int> partners{3, 4, 5, 0, 1, 2, 0, 1, 2, 0};
    for (int c = 0; c < 10; ++c) {
        const MetCalibration_3_0_0::MetChanCalibration& chan = cal.chan.at(c);
        const auto type = c < 3 ? MetCalibration_3_0_0::MetVoltageChannel
                          : c < 6 ? MetCalibration_3_0_0::MetCurrentChannel
                          : c < 9 ? MetCalibration_3_0_0::MetProbeChannel
                                  : MetCalibration_3_0_0::MetAdmittanceChannel;
        QCOMPARE(chan.chanType, type);
        QCOMPARE(chan._chanIndex, c);
        QCOMPARE(chan.calPtsChan, partners.at(c));
        QCOMPARE(chan.engCoef[0], 0.0);
        QCOMPARE(chan.engCoef[1], c == 9 ? 115.6499982053437 : 119.20928955078125);
        QVERIFY(chan.pwlPts.isEmpty());
        QCOMPARE(chan.adcTempPts.size(), 16);
        QCOMPARE(chan.ctTempPts.size(), 16);
        QCOMPARE(chan.ctTempPts.last().temp, 0.0);
        QCOMPARE(chan.ctTempPts.last().amplCorr, 1.0);
    }
}

void tst_MetCalibrationOld::channelArraysOfOtherLengths_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("nine") << 9;
    QTest::newRow("eleven") << 11;
}

void tst_MetCalibrationOld::channelArraysOfOtherLengths()
{
    QFETCH(int, count);
    QJsonArray channels;
    for (int c = 0; c < count; ++c)
        channels.append(QJsonObject{{"engCallFactor", 2}});
    const MetCalibrationOld cal(QJsonObject{{"chan", channels}});
    QCOMPARE(cal, MetCalibrationOld());
}

void tst_MetCalibrationOld::voltageRows()
{
    QJsonArray shortRow = row({point(240, 1)});
    shortRow.removeLast();
    const QJsonObject channel{
        {"calPts", grid({row({}), row({point(120, 0.1), point(0, 0), point(120, 1)}), shortRow,
                         row({point(240, 5, 1.001, 0.02)})})}};
    const MetCalibration_2_0_1::MetChanCalibration chan =
        MetChanCalibrationOld(channel).toMetChanCalibrationNew(1);
    QCOMPARE(chan.calPts.size(), 2); // row 0 starts at 0 V, row 2 was not 16 points
    QCOMPARE(chan.calPts.at(0).size(), 2);
    QCOMPARE(chan.calPts.at(0).at(0).rmsX, 120.0);
    QCOMPARE(chan.calPts.at(0).at(0).rmsY, 0.1);
    QCOMPARE(chan.calPts.at(0).at(1).rmsY, 1.0);
    QCOMPARE(chan.calPts.at(1).at(0).rmsX, 240.0);
    QCOMPARE(chan.calPts.at(1).at(0).rmsCorr, 1.001);
    QCOMPARE(chan.calPts.at(1).at(0).phaseCorr, 0.02);
}

void tst_MetCalibrationOld::currentColumns()
{
    const QJsonObject channel{
        {"calPts", grid({row({point(120, 0.5), point(120, 2)}), row({point(240, 0.5), point(0, 0)}),
                         row({point(277, 0.5)})})}};
    const MetCalibration_2_0_1::MetChanCalibration chan =
        MetChanCalibrationOld(channel).toMetChanCalibrationNew(4);
    QCOMPARE(chan.calPtsChan, 1);
    QCOMPARE(chan.calPts.size(), 2);
    QCOMPARE(chan.calPts.at(0).size(), 3); // column 0, rows 0 to 2
    QCOMPARE(chan.calPts.at(0).at(2).rmsX, 0.5);
    QCOMPARE(chan.calPts.at(0).at(2).rmsY, 277.0);
    QCOMPARE(chan.calPts.at(1).size(), 1); // column 1: row 1's point has no current
    QCOMPARE(chan.calPts.at(1).at(0).rmsX, 2.0);
}

void tst_MetCalibrationOld::offsetAndGain()
{
    const QJsonObject channel{{"offsetCorr", -5}, {"gainCorr", 16777216}, {"engCallFactor", 2}};
    const MetChanCalibrationOld old(channel);
    const MetCalibration_2_0_1::MetChanCalibration chan = old.toMetChanCalibrationNew(3);
    QCOMPARE(chan.engCallFactor, 2.0);
    QCOMPARE(chan.offsetCorr, -5.0);
    const MetCalibration_3_0_0 cal = MetCalibrationOld(withChannel(3, channel)).toMetCalibrationNew();
    QCOMPARE(cal.chan.at(3).engCoef[0], -10.0);
    QCOMPARE(cal.chan.at(3).engCoef[1], 2.0);

    // On the admittance input the division comes first: both terms carry it.
    const MetCalibration_3_0_0 admittance = MetCalibrationOld(withChannel(9, channel)).toMetCalibrationNew();
    QCOMPARE(admittance.chan.at(9).engCoef[1], 2.0 / 1.0307764064044151);
    QCOMPARE(admittance.chan.at(9).engCoef[0], -5.0 * 2.0 / 1.0307764064044151);
}

void tst_MetCalibrationOld::gainCorrReading_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<quint32>("gain");
    QTest::newRow("full scale") << QJsonValue(4294967295.0) << 4294967295u;
    QTest::newRow("text keeps the default") << QJsonValue("7") << 2000000000u;
}

void tst_MetCalibrationOld::gainCorrReading()
{
    QFETCH(QJsonValue, value);
    QFETCH(quint32, gain);
    QCOMPARE(MetChanCalibrationOld(QJsonObject{{"gainCorr", value}}).gainCorr, gain);
}

void tst_MetCalibrationOld::legacyGridRule_data()
{
    QTest::addColumn<int>("usePiecewise");
    QTest::addColumn<QJsonArray>("calPts");
    QTest::addColumn<bool>("valid");
    const QJsonArray rising = grid({row({point(120, 1), point(120, 2)}), row({point(240, 1)})});
    QTest::newRow("any grid when unused") << 0 << grid({row({point(0, 0, 0.9)})}) << true;
    QTest::newRow("rising rows and points") << 1 << rising << true;
    QTest::newRow("zero row with a correction") << 1 << grid({row({point(0, 0, 0.9)})}) << false;
    QTest::newRow("row after an all-zero row") << 1 << grid({row({}), row({point(120, 1)})}) << false;
    QTest::newRow("point off its row's voltage") << 1 << grid({row({point(120, 1), point(121, 2)})}) << false;
    QTest::newRow("current not rising") << 1 << grid({row({point(120, 2), point(120, 2)})}) << false;
}

void tst_MetCalibrationOld::legacyGridRule()
{
    QFETCH(int, usePiecewise);
    QFETCH(QJsonArray, calPts);
    QFETCH(bool, valid);
    const MetChanCalibrationOld chan(QJsonObject{{"usePiecewise", usePiecewise}, {"calPts", calPts}});
    QCOMPARE(chan.isPwlValid(), valid);
}

void tst_MetCalibrationOld::roundTrip()
{
    MetCalibrationOld cal;
    cal.model = QStringLiteral("FEXO. 19");
    cal.calDate = QDateTime(QDate(2019, 4, 5), QTime(6, 7, 8), Qt::UTC);
    cal.chan[2].gainCorr = 4000000000u;
    cal.chan[2].calPts[1][3].amps = 2.5;
    cal.chan[7].ctTempPts[4].temp = 35;
    cal.acqStruc.powerPair[1] = MetPowerPairOld(true, 1, -99, 4, -99, 1);
    QCOMPARE(MetCalibrationOld(cal.toJsonObj()), cal);
    const MetPowerPairOld blank{QJsonValue(QJsonObject())};
    QCOMPARE(blank, MetPowerPairOld(false, -99, -99, -99, -99, 0));
}

ORVANE_TEST_GUILESS_MAIN(tst_MetCalibrationOld)
#include "tst_MetCalibrationOld.moc"
