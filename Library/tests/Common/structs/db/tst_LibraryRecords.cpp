/*
 * Checks the location code and vehicle library records: defaults, round trips through JSON and
 * rows, and the rules of isValid(). DbRecordChecks does the work common to all records, while the
 * tests here supply the expected default keys and the messages. The rule tables show the order of
 * the checks as well, since a record with several faults reports the first one found.
 */
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/LocationCodeLibrary.h"

#include "DbRecordChecks.h"

#include <QTest>

namespace {
// A bare list of keys without braces, so that joined() can put it together with a record's own
// keys into one object. A new key in the base part has to be added here.
const char* libraryBaseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";

// The VIN and the trim stay empty. As the vehicle row with year 0 expects no failure, isValid()
// does not demand either of them.
CompanyVehicleLibrary makeVehicle(qint32 year, const QString& make, const QString& model)
{
    CompanyVehicleLibrary entry;
    entry.vehicleYear = year;
    entry.vehicleMake = make;
    entry.vehicleModel = model;
    return entry;
}
}

class tst_LibraryRecords : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rows();
    void locationCode_data();
    void locationCode();
    void vehicle_data();
    void vehicle();
};

void tst_LibraryRecords::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<LocationCodeLibrary>(
        RecordChecks::joined(libraryBaseKeys, R"("locationCode":"")"));
    DbRecordChecks::everyKeyRoundTripsAndCompares<CompanyVehicleLibrary>(RecordChecks::joined(
        libraryBaseKeys,
        R"("vehicleVin":"","vehicleYear":0,"vehicleMake":"","vehicleModel":"","vehicleModelTrim":"")"));
}

void tst_LibraryRecords::rows()
{
    CompanyVehicleLibrary entry = makeVehicle(2021, QStringLiteral("Make"), QStringLiteral("Model \"X\""));
    entry.vehicleVin = QStringLiteral("1HGCM82633A004352");
    // The semicolon and quotes have to pass through the row unchanged for the comparison below to
    // hold.
    entry.vehicleModelTrim = QStringLiteral("LX; 'sport'");
    const KeyValues row = entry.toKeyValues();
    QCOMPARE(row.value("vehicleYear"), QStringLiteral("2021"));
    QVERIFY(CompanyVehicleLibrary(row) == entry);
    // Text that is no number gives year 0, and isValid() accepts that year, so such a row is not
    // refused later.
    QCOMPARE(CompanyVehicleLibrary(KeyValues{{"vehicleYear", "twenty"}}).vehicleYear, 0);

    LocationCodeLibrary code;
    code.locationCode = QStringLiteral("L-1");
    QVERIFY(LocationCodeLibrary(code.toKeyValues()) == code);
    QVERIFY(LocationCodeLibrary(KeyValues()).locationCode.isEmpty());
}

void tst_LibraryRecords::locationCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "Invalid LocationCodeLibrary entry - locationCode should not be empty!";
    // The rule is about an empty string only. A single space is not trimmed and passes.
    QTest::newRow("white space only") << " " << "";
}

void tst_LibraryRecords::locationCode()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    LocationCodeLibrary entry;
    entry.locationCode = code;
    QCOMPARE(entry.isValid(false).errorString, message);
    // The entry has no key, so with the key check on, the base rule answers first and hides the
    // rule on the code, also in the row where the code is empty.
    QCOMPARE(entry.isValid(true).errorString,
             QStringLiteral("Invalid LocationCodeLibrary entry - RecordKey should not be empty!"));
}

void tst_LibraryRecords::vehicle_data()
{
    QTest::addColumn<qint32>("year");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("reason");
    QTest::newRow("year 0, no VIN") << 0 << "Make" << "Model" << "";
    // Make and model are empty too, yet only the year is reported, which fixes the year as the
    // first check.
    QTest::newRow("negative year first") << -1 << "" << "" << "vehicleYear is invalid!";
    QTest::newRow("no make") << 2020 << "" << "Model" << "vehicleMake should not be empty!";
    QTest::newRow("no model") << 2020 << "Make" << "" << "vehicleModel shoudld not be empty!";
}

void tst_LibraryRecords::vehicle()
{
    QFETCH(qint32, year);
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, reason);
    const ErrorCodeString result = makeVehicle(year, make, model).isValid(false);
    DbRecordChecks::compareReason(result, QStringLiteral("CompanyVehicleLibrary"), reason);
}

ORVANE_TEST_GUILESS_MAIN(tst_LibraryRecords)
#include "tst_LibraryRecords.moc"
