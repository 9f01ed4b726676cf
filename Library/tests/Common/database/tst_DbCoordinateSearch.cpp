/*
 * Checks the search for meter stations and chargers around a coordinate. DbCoordinateSearch::box()
 * turns a point and a range into limits of latitude and longitude, and the DatabaseHandle queries
 * return the sorted names of the items whose site lies within them. The helpers site() and
 * station() build INSERT texts that the tests join into one script and run through exec(). Sites
 * go with the items that refer to them by key, and the expected lists follow from modification
 * number, time, key and dirty flag.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/stations/DbCoordinateSearch.h"

#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

namespace {
// Pads the day to two digits, so day(2) gives 2024-01-02 and the texts sort in order of time.
QString day(int d)
{
    return QStringLiteral("2024-01-%1 00:00:00.000").arg(d, 2, 10, QLatin1Char('0'));
}

QString site(qint64 key, double latitude, double longitude, int dirty = 0)
{
    return QStringLiteral("INSERT INTO Site (recordKey, siteName, siteLatitude, siteLongitude, insertedBy, "
                          "insertedDateTime, dirty) VALUES (%1, 'S', %2, %3, 'u', 'd', %4);")
        .arg(key)
        .arg(latitude, 0, 'g', 17)
        .arg(longitude, 0, 'g', 17)
        .arg(dirty);
}

// The id is put between the quotes as it is, so it must hold no quote and no percent mark followed
// by a digit.
QString station(qint64 key, const QString& id, qint64 siteKey, int modification, int d, int dirty = 0)
{
    return QStringLiteral(
               "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, "
               "ctKeyA, ctSerialA, stationService, modificationNum, insertedBy, insertedDateTime, dirty) "
               "VALUES (%1, '%2', %3, 'S', 0, 'M', 0, '', 'Wye', %4, 'u', '%5', %6);")
        .arg(key)
        .arg(id)
        .arg(siteKey)
        .arg(modification)
        .arg(day(d))
        .arg(dirty);
}
}

class tst_DbCoordinateSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void box_data();
    void box();
    void currentStationsWhoseSiteIsInTheBox();
    void chargersBySerial();
    void failureReadsAsNoItems();

private:
    // Runs several statements given as one text, which is why the helper texts end in a semicolon.
    void exec(const QString& sql) { QCOMPARE(db->querySqlite3(sql).errorCode, 0); }

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbCoordinateSearch::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

void tst_DbCoordinateSearch::box_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("halfHeight");
    QTest::addColumn<double>("halfWidth");
    QTest::newRow("field tester at 45 degrees")
        << 45.0 << 0.09144 << 0.09144 / 110.574 << 0.09144 / (111.32 * M_SQRT1_2);
    QTest::newRow("south is as wide as north")
        << -45.0 << 0.09144 << 0.09144 / 110.574 << 0.09144 / (111.32 * M_SQRT1_2);
    QTest::newRow("charger tester at the equator") << 0.0 << 2.0 << 2.0 / 110.574 << 2.0 / 111.32;
    // The box shrinks to the point itself.
    QTest::newRow("no range") << 12.0 << 0.0 << 0.0 << 0.0;
}

void tst_DbCoordinateSearch::box()
{
    QFETCH(double, latitude);
    QFETCH(double, range);
    QFETCH(double, halfHeight);
    QFETCH(double, halfWidth);
    const DbCoordinateSearch::Box b = DbCoordinateSearch::box(latitude, -93.0, range);
    QCOMPARE(b.minLatitude, latitude - halfHeight);
    QCOMPARE(b.maxLatitude, latitude + halfHeight);
    QCOMPARE(b.minLongitude, -93.0 - halfWidth);
    QCOMPARE(b.maxLongitude, -93.0 + halfWidth);
    // Near a pole the box spans every longitude.
    QVERIFY(DbCoordinateSearch::box(90.0, 0.0, 1.0).maxLongitude > 180.0);
}

void tst_DbCoordinateSearch::currentStationsWhoseSiteIsInTheBox()
{
    const double lat = 45.0;
    const double lon = -93.0;
    const DbCoordinateSearch::Box b = DbCoordinateSearch::box(lat, lon, 0.09144);
    // Site 2 sits exactly on a corner and counts as inside; site 3 is 1e-9 degrees beyond the
    // upper edge and does not. Site 4 lies at the centre but is dirty, which rules out its
    // station.
    exec(site(1, lat, lon) + site(2, b.maxLatitude, b.minLongitude) + site(3, b.maxLatitude + 1e-9, lon)
         + site(4, lat, lon, 1) + station(10, QStringLiteral("on the edge"), 2, 0, 1)
         + station(11, QStringLiteral("outside"), 3, 0, 1) + station(12, QStringLiteral("dirty site"), 4, 0, 1)
         + station(13, QStringLiteral("Deleted"), 1, 0, 1)
         + station(14, QStringLiteral("Deleted"), 1, 0, 2, 1)
         // The greatest modification number counts before the newer row.
         + station(15, QStringLiteral("Moved away"), 1, 1, 1)
         + station(16, QStringLiteral("Moved away"), 3, 0, 2)
         // Same number, same time: the greater key is the current row.
         + station(18, QStringLiteral("Tie"), 1, 0, 1) + station(17, QStringLiteral("Tie"), 3, 0, 1)
         + station(19, QStringLiteral("Tie gone"), 1, 0, 1) + station(20, QStringLiteral("Tie gone"), 1, 0, 1, 1)
         + station(21, QStringLiteral("At the spot"), 1, 0, 1));
    // Names are sorted by character code, with capitals before small letters, which puts "on the
    // edge" last although it has the lowest key.
    QCOMPARE(db->getAllMeterStationIdsByCoordinates(lat, lon, 0.09144),
             (QStringList{"At the spot", "Moved away", "Tie", "on the edge"}));
    // With no range only sites at exactly this point are left, so the corner site drops out.
    QCOMPARE(db->getAllMeterStationIdsByCoordinates(lat, lon, 0.0), (QStringList{"At the spot", "Moved away", "Tie"}));
    QVERIFY(db->getAllEvseChargerIdsByCoordinates(lat, lon, 0.09144).isEmpty());
}

void tst_DbCoordinateSearch::chargersBySerial()
{
    const QString charger = QStringLiteral(
        "INSERT INTO EvseCharger (recordKey, chargerSerial, siteKey, modificationNum, "
        "chargerGfciRating, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, '%2', %3, 0, 0.02, 'u', '%4', 0);");
    // An older revision of a site is still where the charger stands.
    exec(site(1, 40.0, -100.0) + site(2, 41.0, -100.0) + charger.arg(5).arg(QStringLiteral("EV-2")).arg(1).arg(day(1))
         + charger.arg(6).arg(QStringLiteral("EV-1")).arg(1).arg(day(1))
         + charger.arg(7).arg(QStringLiteral("EV-3")).arg(2).arg(day(1)));
    // A range of 2.0 reaches about 0.018 degrees north and south, so EV-3 at latitude 41 is
    // outside. The serials come back sorted, not in key order.
    QCOMPARE(db->getAllEvseChargerIdsByCoordinates(40.0, -100.0, 2.0), (QStringList{"EV-1", "EV-2"}));
}

void tst_DbCoordinateSearch::failureReadsAsNoItems()
{
    // The station would be found if its site could be read, so the empty list below comes from the
    // dropped table.
    exec(site(1, 40.0, -100.0) + station(10, QStringLiteral("S"), 1, 0, 1) + QStringLiteral("DROP TABLE Site"));
    // A message announced this way must also appear, or the test fails. That matters because the
    // empty list alone looks the same as a search without hits; the warnings tell the two apart.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^QStringList DatabaseHandle::getAllMeterStationIdsByCoordinates\\(double, "
                                           "double, double\\) 1001: no such table: Site")));
    QVERIFY(db->getAllMeterStationIdsByCoordinates(40.0, -100.0, 2.0).isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_DbCoordinateSearch)
#include "tst_DbCoordinateSearch.moc"
