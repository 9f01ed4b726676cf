#include "Projects/Kevaru/MetFdChanOld.h"
#include "helpers/TestRegistry.h"
#include "Projects/Kevaru/MetFdPowerOld.h"
#include "Projects/Kevaru/MetFdPowerSummaryOld.h"
#include "Projects/Kevaru/MetTdChanOld.h"
#include "Projects/Kevaru/MetTdPowerOld.h"
#include "Projects/Kevaru/MetTdPowerSummaryOld.h"

#include <QJsonArray>
#include <QTest>

class tst_LegacyMetResults : public QObject
{
    Q_OBJECT

private slots:
    void notAnObject();
    void fdPowerRoundTrip();
    void arraysOfOtherLengths();
};

void tst_LegacyMetResults::notAnObject()
{
    const QJsonValue text(QStringLiteral("x"));
    QCOMPARE(MetTdPowerOld(text), MetTdPowerOld());
    QCOMPARE(MetTdPowerSummaryOld(text), MetTdPowerSummaryOld());
    QCOMPARE(MetTdChanOld(text), MetTdChanOld());
    QCOMPARE(MetFdPowerOld(text), MetFdPowerOld());
    QCOMPARE(MetFdPowerSummaryOld(text), MetFdPowerSummaryOld());
    QCOMPARE(MetFdChanOld(text), MetFdChanOld());
}

void tst_LegacyMetResults::fdPowerRoundTrip()
{
    MetFdPowerOld power;
    power.pf1 = 0.87;
    power.iv = 3;
    power.ii = -4;
    power.notv = 5;
    power.noti = 6;
    power.lIndex = 1023;
    power.vharm[3] = Complex(1.5, 30);
    power.iharm[50] = Complex(0.25, -10);
    const QJsonObject object = power.toJsonObj();
    QCOMPARE(object.value("iharm").toArray().size(), 51);
    QCOMPARE(MetFdPowerOld(object), power);

    MetFdPowerSummaryOld summary;
    summary.num_intervals = 12;
    summary.fIndex = 7;
    summary.iPhaseI = -0.5;
    QCOMPARE(MetFdPowerSummaryOld(summary.toJsonObj()), summary);
}

void tst_LegacyMetResults::arraysOfOtherLengths()
{
    QJsonArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(QJsonArray{1, 2});
    QCOMPARE(MetFdPowerOld(QJsonObject{{"vharm", fifty}}).vharm, (JArray<Complex, 51>()));

    const QJsonObject three{{"dataPoints", QJsonArray{1, 2, 3}}};
    QCOMPARE(MetTdChanOld(three).dataPoints, (QVector<double>{1, 2, 3}));
    QCOMPARE(MetFdChanOld(three).dataPoints, (JArray<double, 1024>()));
}

ORVANE_TEST_GUILESS_MAIN(tst_LegacyMetResults)
#include "tst_LegacyMetResults.moc"
