/*
 * Checks the default report preferences and how a logo option is read from and written to JSON,
 * where it is a number held as text. Reading and writing are tested apart, by the free functions
 * fromQJsonVal and toQJsonValue.
 */
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_ReportCreatorPrefs : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void logoOptionFromJson_data();
    void logoOptionFromJson();
    void logoOptionToJson();
};

void tst_ReportCreatorPrefs::defaults()
{
    const ReportCreatorPrefs prefs;
    QCOMPARE(prefs.colorPhaseA, QColor(255, 0, 0));
    QCOMPARE(prefs.colorPhaseB, QColor(255, 204, 0));
    QCOMPARE(prefs.colorPhaseC, QColor(0, 0, 255));
    QVERIFY(prefs.useRegistration && prefs.includeAfAl);
    QCOMPARE(prefs.logoOptions, ReportCreatorPrefs::topLeft);
    QVERIFY(prefs.customLogoPath.isEmpty() && prefs.reportFileName.isEmpty());
    QCOMPARE(prefs.logoTransparency, 1.0);
}

void tst_ReportCreatorPrefs::logoOptionFromJson_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("option");
    QTest::newRow("number as text") << QJsonValue(QStringLiteral("3")) << int(ReportCreatorPrefs::topRightWatermark);
    // Only text is parsed; a real JSON number ends up as topLeft, like text that is not a number.
    QTest::newRow("a JSON number is not read") << QJsonValue(3) << int(ReportCreatorPrefs::topLeft);
    QTest::newRow("a name is not read") << QJsonValue(QStringLiteral("right")) << int(ReportCreatorPrefs::topLeft);
    // No range check applies: 7 is stored as it is.
    QTest::newRow("beyond the list kept") << QJsonValue(QStringLiteral("7")) << 7;
}

void tst_ReportCreatorPrefs::logoOptionFromJson()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, option);
    // Starts from a value no row expects, so a conversion that leaves its target untouched fails
    // in each row.
    ReportCreatorPrefs::LogoOptions value = ReportCreatorPrefs::centerLargeWatermark;
    fromQJsonVal(json, value);
    QCOMPARE(int(value), option);
}

void tst_ReportCreatorPrefs::logoOptionToJson()
{
    QCOMPARE(toQJsonValue(ReportCreatorPrefs::centerSmallWatermark), QJsonValue(QStringLiteral("5")));
}

ORVANE_TEST_GUILESS_MAIN(tst_ReportCreatorPrefs)
#include "tst_ReportCreatorPrefs.moc"
