/*
 * Checks a site record: its JSON and row forms, its validation, the reading and writing of GPS
 * text, and the layout of its postal address. Validation, GPS parsing and addresses each use a
 * data method that feeds rows to the test of the same name, while the remaining tests build their
 * records inline. Several rows lean on the defaults of a new site, above all state AL and country
 * United States, so changing those defaults would alter what the rows mean. Comparison of results
 * and key-by-key round trips is left to the DbRecordChecks helpers.
 */
#include "Common/structs/db/Site.h"
#include "helpers/TestRegistry.h"

#include "DbRecordChecks.h"

#include <QTest>

#include <cmath>

class tst_Site : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowRoundTrip();
    void missingColumns();
    void isValid_data();
    void isValid();
    void parseGps_data();
    void parseGps();
    void gpsText();
    void address_data();
    void address();
};

void tst_Site::everyKey()
{
    // The first piece holds the general record fields, the second those of the site. Both 64-bit
    // keys are written as text, since a JSON number read as a double cannot hold every such value
    // exactly.
    DbRecordChecks::everyKeyRoundTripsAndCompares<Site>(RecordChecks::joined(
        R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
        R"("siteName":"","siteAddress":"","siteAddress2":"","siteCity":"","siteState":"AL","siteZipCode":"",
           "siteCountry":"United States","siteDescription":"","siteLatitude":0,"siteLongitude":0,
           "siteLocationCode":"","modificationNum":0,"revReason":"","previousKey":"0")"));
}

void tst_Site::rowRoundTrip()
{
    Site site;
    site.recordKey = 77;
    // Quotes, a semicolon, a percent sign and an underscore have to reach the row unchanged, with
    // no escaping added.
    site.siteName = QStringLiteral("O'Brien's \"yard\"; 50%_off");
    site.siteLatitude = 40.712800000000001;
    // The tiny offset is lost if the number is written with few decimals, in which case the final
    // equality check would fail.
    site.siteLongitude = -74.006 - 1e-13;
    site.modificationNum = -3;
    // The LL suffix makes the shift 64 bits wide. The result, 1099511627776, does not fit in 32
    // bits, so a narrower conversion would show up.
    site.previousKey = 1LL << 40;
    const KeyValues row = site.toKeyValues();
    QCOMPARE(row.value("previousKey"), QStringLiteral("1099511627776"));
    QCOMPARE(row.value("modificationNum"), QStringLiteral("-3"));
    QCOMPARE(row.value("siteName"), site.siteName);
    // Four general fields plus fourteen of the site's own, the same keys that everyKey lists.
    QCOMPARE(row.size(), 18);
    QVERIFY(Site(row) == site);
}

// A missing column is empty text, not the default.
void tst_Site::missingColumns()
{
    // Text that is not a number reads as 0 and raises no error at this stage. The record is
    // refused later by isValid, where the empty state and country do not pass.
    const Site site{KeyValues{{"modificationNum", "x"}}};
    QVERIFY(site.siteState.isEmpty());
    QVERIFY(site.siteCountry.isEmpty());
    QCOMPARE(site.modificationNum, 0);
    QCOMPARE(site.isValid(false).errorCode, qint32(ERR_BAD_DATA));
}

// The reason column leaves out the record prefix, because compareReason is given the type name
// "Site" separately.
void tst_Site::isValid_data()
{
    const QString country = QStringLiteral(
        "Country and/or state is not valid! Make sure 'state' belongs to correct 'country' and vice versa.");
    const QString gps = QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, Longitude "
                                       "value should be between -180 and 180");
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("country");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<QString>("reason");
    // The blank name passes here because record keys are not checked. With the check on, the key
    // is tested first and then the name, as the next two rows show.
    QTest::newRow("default") << qint64(0) << false << "" << "United States" << 0.0 << 0.0 << "";
    QTest::newRow("key check") << qint64(0) << true << "" << "United States" << 0.0 << 0.0
                               << "RecordKey should not be empty!";
    QTest::newRow("blank name") << qint64(3) << true << "" << "United States" << 0.0 << 0.0
                                << "Site Name cannot be blank.";
    // The state stays at the default AL, which does not belong to Canada.
    QTest::newRow("AL in Canada") << qint64(0) << false << "" << "Canada" << 0.0 << 0.0 << country;
    // An unrecognized country is treated as the United States, so the default state AL still fits
    // it.
    QTest::newRow("unknown country is US") << qint64(0) << false << "" << "Atlantis" << 0.0 << 0.0 << "";
    // Both limits are inclusive: exactly 90 and 180 pass with either sign, and a millionth beyond
    // fails.
    QTest::newRow("corners") << qint64(0) << false << "" << "United States" << -90.0 << 180.0 << "";
    QTest::newRow("other corners") << qint64(0) << false << "" << "United States" << 90.0 << -180.0 << "";
    QTest::newRow("latitude beyond") << qint64(0) << false << "" << "United States" << 90.000001 << 0.0 << gps;
    QTest::newRow("longitude beyond") << qint64(0) << false << "" << "United States" << 0.0 << -180.000001 << gps;
    // NaN is neither below -90 nor above 90, so a check that looked just for values outside the
    // limits would let it through.
    QTest::newRow("latitude not a number") << qint64(0) << false << "" << "United States" << std::nan("") << 0.0
                                           << gps;
    QTest::newRow("longitude not a number") << qint64(0) << false << "" << "United States" << 0.0 << std::nan("")
                                            << gps;
}

void tst_Site::isValid()
{
    QFETCH(qint64, recordKey);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, name);
    QFETCH(QString, country);
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(QString, reason);
    Site site;
    site.recordKey = recordKey;
    site.siteName = name;
    site.siteCountry = country;
    site.siteLatitude = lat;
    site.siteLongitude = lng;
    const ErrorCodeString result = site.isValid(checkRecordKey);
    DbRecordChecks::compareReason(result, QStringLiteral("Site"), reason);
}

// The lat and lng columns are the values expected after parsing. A 7 is the value the test puts in
// beforehand and marks an output that was not written.
void tst_Site::parseGps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "40.5,-74.25" << "" << 40.5 << -74.25 << true;
    QTest::newRow("white space") << "  40.5 ,\t-74.25 " << "" << 40.5 << -74.25 << true;
    // Empty parts between commas are dropped, which leaves exactly two numbers.
    QTest::newRow("extra commas") << ",40.5,,-74.25," << "" << 40.5 << -74.25 << true;
    // Parsing does not look at the limits, so 91 is returned without an error; validateGps is what
    // turns it down.
    QTest::newRow("out of bounds") << "91,0" << "" << 91.0 << 0.0 << false;
    // A wrong count of numbers is found before either output is touched.
    QTest::newRow("one number") << "40.5" << "Failed to parse GPS String" << 7.0 << 7.0 << false;
    QTest::newRow("three numbers") << "1,2,3" << "Failed to parse GPS String" << 7.0 << 7.0 << false;
    // The outputs are written one after the other. A bad latitude becomes 0 and stops the parse
    // with longitude still at 7; a bad longitude becomes 0 after latitude has received 1.5.
    // Callers must not use the outputs after an error.
    QTest::newRow("bad latitude") << "north,2" << "Latitude is not a double" << 0.0 << 7.0 << false;
    QTest::newRow("bad longitude") << "1.5,west" << "Longitude is not a double" << 1.5 << 0.0 << false;
}

void tst_Site::parseGps()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(bool, valid);
    double readLat = 7;
    double readLng = 7;
    const ErrorCodeString result = Site::parseGps(text, readLat, readLng);
    DbRecordChecks::compareResult(result, error);
    QCOMPARE(readLat, lat);
    QCOMPARE(readLng, lng);
    QCOMPARE(Site::validateGps(text), valid);
}

void tst_Site::gpsText()
{
    // Three decimals are kept and the last is rounded: 40.7128 becomes 40.713. The text is for
    // display and does not preserve the stored precision.
    QCOMPARE(Site::toGpsStr(40.7128, -74.006), QStringLiteral("40.713, -74.006"));
    // QString can read "nan" as a double, so a successful conversion is not enough to make a
    // coordinate valid.
    QVERIFY(!Site::validateGps(QStringLiteral("nan, 0")));
}

void tst_Site::address_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("withSiteName");
    QTest::addColumn<bool>("withCountry");
    QTest::addColumn<bool>("withNewLine");
    QTest::addColumn<QString>("address");
    // The site has no second address line, and the expected text keeps a space before the comma.
    QTest::newRow("one line") << "United States" << false << false << false << "1 Main St , Springfield, IL 62701";
    // "United States" is shortened to USA on an exact match. Other countries, and the lower-case
    // spelling in the last row, are printed as stored.
    QTest::newRow("all lines") << "United States" << true << true << true
                               << "Depot:\n1 Main St ,\nSpringfield, IL 62701\nUSA";
    QTest::newRow("other country") << "Mexico" << false << true << false
                                   << "1 Main St , Springfield, IL 62701 Mexico";
    QTest::newRow("case kept") << "united states" << false << true << false
                               << "1 Main St , Springfield, IL 62701 united states";
}

void tst_Site::address()
{
    QFETCH(QString, country);
    QFETCH(bool, withSiteName);
    QFETCH(bool, withCountry);
    QFETCH(bool, withNewLine);
    QFETCH(QString, address);
    Site site;
    site.siteName = QStringLiteral("Depot");
    site.siteAddress = QStringLiteral("1 Main St");
    site.siteCity = QStringLiteral("Springfield");
    site.siteState = QStringLiteral("IL");
    site.siteZipCode = QStringLiteral("62701");
    site.siteCountry = country;
    QCOMPARE(site.getAddress(withSiteName, withCountry, withNewLine), address);

    // An empty name does not suppress its line: the colon and the line break are still printed.
    site.siteName.clear();
    QVERIFY(site.getAddress(true, false, true).startsWith(QStringLiteral(":\n")));
}

ORVANE_TEST_GUILESS_MAIN(tst_Site)
#include "tst_Site.moc"
