/*
 * Runs the station CSV import from file to database: a test writes a CSV into a scratch root,
 * parseCsv() turns it into stations in memory, and saveToDb() writes those into a fresh copy of
 * the seed database. Tests of parsing stop at getBuiltSites() and compare fields, while tests of
 * saving query the tables through sql(). The helpers share the scratch root and the database path,
 * so init() has to run before them. Format errors come back from parseCsv(); invalid or refused
 * stations come back from saveToDb() and are described in getErrorLog().
 */
#include "Common/drivers/importers/KevaruDataImporter.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"
#include "helpers/PdfTools.h"
#include "helpers/ScratchRoot.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <memory>

// The site import on a fresh copy of the seed database at the field tester's
// path; what was written is read back with the sqlite3 shell.
class tst_KevaruDataImporter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test and each of its data rows, so no row
    // sees stations written by another. The _data functions run outside that pair, while root is
    // null. They may use the static header() and row(), but not root, dbPath or the helpers built
    // on them.
    void init();
    void cleanup() { root.reset(); }
    void fileAndFormatErrors_data();
    void fileAndFormatErrors();
    void cellsBecomeStationFields_data();
    void cellsBecomeStationFields();
    void ctSerialsFollowTheService();
    void meterImagesAreCheckedBeforeTheyAreKept_data();
    void meterImagesAreCheckedBeforeTheyAreKept();
    void importWritesStationsAndTheirParts();
    void secondImportOfTheSameFileWritesNothing();
    void lowerRowsWin();
    void changedStationContinuesItsRevisionChain();
    void historyFromTheEditorIsNoChange();
    void invalidStationsWriteNothingAndAreNamedByRow();
    void stationsAreWrittenInSlicesOfAThousand();

private:
    // The helpers stay out of the slots section because Qt Test runs private slots without
    // parameters as tests; backdateEverything() would otherwise become one.
    QString writeCsv(const QByteArray& content);
    QString sql(const QString& query);
    void import(const QByteArray& csv);
    void backdateEverything();
    static QByteArray header();
    static QByteArray row(const QString& id, const QString& site, const QString& meter,
                          const QString& ctA = QStringLiteral("CA"), const QString& extra = QString());

    // Owns the scratch directory of the running test. dbPath points into it and is of no use once
    // cleanup() has reset it.
    std::unique_ptr<ScratchRoot> root;
    QString dbPath;
};

void tst_KevaruDataImporter::init()
{
    // Assigning a new root also drops one that is still held, so the steps below start from a new
    // directory.
    root = std::make_unique<ScratchRoot>();
    root->makeDir(QStringLiteral("/home/root/Kevaru"));
    // No test hands the importer a database path, so the copy has to lie at this fixed place in
    // the scratch root. sql() then opens the same file through dbPath.
    dbPath = DbTestFiles::seedCopy(root->path(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
}

QString tst_KevaruDataImporter::writeCsv(const QByteArray& content)
{
    // The path is the same for each call within a test, so parse one file before writing the next.
    root->writeFile(QStringLiteral("/tmp/import/SitesToImport.csv"), content);
    return root->path(QStringLiteral("/tmp/import/SitesToImport.csv"));
}

QString tst_KevaruDataImporter::sql(const QString& query)
{
    // The shell prints columns with a bar between them and rows on separate lines. Trimming
    // removes the last line break, but also blanks at the ends of a value, and it makes an empty
    // value look like no row at all.
    return QString::fromUtf8(PdfTools::run(QStringLiteral("sqlite3"), {dbPath, query})).trimmed();
}

void tst_KevaruDataImporter::import(const QByteArray& csv)
{
    KevaruDataImporter importer;
    // A failed QCOMPARE returns from this helper only. The calling test is marked as failed but
    // runs on, so a later mismatch there may just follow from this one.
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(importer.saveToDb(), ErrorCodeString());
}

// The last import was a day ago: its rows are older than anything written now.
void tst_KevaruDataImporter::backdateEverything()
{
    for (const char* table : {"Site", "Meter", "Ct", "Vt", "MeterStation"}) {
        // UPDATE prints nothing, so the SELECT behind it supplies a text to compare. The %f in the
        // format keeps fractions of a second, and with them the order of rows written close
        // together. QString::arg() replaces only the numbered %1 and leaves the date letters
        // alone.
        QCOMPARE(sql(QStringLiteral("UPDATE %1 SET insertedDateTime = strftime('%Y-%m-%d %H:%M:%f', insertedDateTime, "
                                    "'-1 day'); SELECT 'ok'")
                         .arg(QLatin1String(table))),
                 QStringLiteral("ok"));
    }
}

QByteArray tst_KevaruDataImporter::header()
{
    // The columns must keep step with the twelve cells that row() writes. Only CT A has a primary
    // column and only CT C a secondary one, so the other ratings are left to the importer.
    return "siteId,siteService,siteName,siteLocationCode,meterSerialNumber,meterForm,meterKt,"
           "ctASerial,ctAPriNoml,ctBSerial,ctCSerial,ctCSecNoml\n";
}

// A 4-wire wye station; CTs B and C get serials derived from CT A's.
QByteArray tst_KevaruDataImporter::row(const QString& id, const QString& site, const QString& meter, const QString& ctA,
                                       const QString& extra)
{
    // The place numbers follow the arguments, not the columns: %5 is the location code and stands
    // before the meter serial %3. For S1, North, M1, CA and LC-1 the line is S1,"4-Wire,
    // Wye",North,LC-1,M1,9S,0.6,CA,1200,CA-B,CA-C,5. The service needs its quotes because it holds
    // a comma.
    return QStringLiteral("%1,\"4-Wire, Wye\",%2,%5,%3,9S,0.6,%4,1200,%4-B,%4-C,5\n")
        .arg(id, site, meter, ctA, extra)
        .toUtf8();
}

void tst_KevaruDataImporter::fileAndFormatErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QString rowSize = QStringLiteral(
        "CSV file does not match expected format.  A row's column size is less than the header column size. Please "
        "check your csv file's formatting.");
    // Empty content stands for a file that does not exist; the path is made in the test itself,
    // since root is not there yet.
    QTest::newRow("no file") << QByteArray() << "File could not be opened or may not exist.";
    // Header names are matched with their blanks, so " siteService" is not siteService. siteId has
    // no blank before it and is found, which makes siteService the first name reported.
    QTest::newRow("blank after each comma") << QByteArray("siteId, siteService, siteName, meterSerialNumber, meterForm\n")
                                            << "CSV file does not include required header of : siteService";
    // The mark sticks to the first name, so siteId is the one not found. The last hex escape ends
    // before the s, as s is no hex digit.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFsiteId,siteService,siteName,meterSerialNumber,meterForm\n")
                                     << "CSV file does not include required header of : siteId";
    QTest::newRow("meterForm missing") << QByteArray("siteId,siteService,siteName,meterSerialNumber\n")
                                       << "CSV file does not include required header of : meterForm";
    QTest::newRow("short row") << header() + row("S1", "North", "M1") + QByteArray("S2,North\n") << rowSize;
    // The empty last line counts as a row with too few cells and fails the whole file, although
    // the row above it is good.
    QTest::newRow("blank line at the end") << header() + row("S1", "North", "M1") + QByteArray("\n") << rowSize;
    // Without quotes the service splits into "4-Wire" and " Wye". That adds a cell, but the row
    // still has only 9 against the 12 of the header, so the size check catches it.
    QTest::newRow("service unquoted loses no check") << header() + QByteArray("S1,4-Wire, Wye,N,,M,9S,,\n") << rowSize;
}

void tst_KevaruDataImporter::fileAndFormatErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = content.isEmpty() ? root->path(QStringLiteral("/tmp/missing.csv")) : writeCsv(content);
    KevaruDataImporter importer;
    // One bad row is enough to leave no station built, even where a good row stands above it. The
    // same message has to be both returned and logged.
    QCOMPARE(importer.parseCsv(path), ErrorCodeString(ERR_BAD_DATA, message));
    QVERIFY(importer.getBuiltSites().isEmpty());
    QVERIFY(importer.getErrorLog().contains(message));
}

void tst_KevaruDataImporter::cellsBecomeStationFields_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // Each case appends one column name to head and one cell to start, so the two must keep the
    // same five leading columns. The form cases write their own row, as they change the fifth cell
    // or the order of what follows.
    const QByteArray head = "siteId,siteService,siteName,meterSerialNumber,meterForm,";
    const QByteArray start = "S1,\"4-Wire, Wye\",N,M1,9S,";
    QTest::newRow("quoted comma") << head + "siteNotes\n" + start + "\"a, b\"\n" << "stationNotes" << "a, b";
    QTest::newRow("doubled quotes") << head + "siteNotes\n" + start + "\"say \"\"hi\"\"\"\n" << "stationNotes" << "say \"hi\"";
    QTest::newRow("line break inside quotes kept") << head + "siteNotes\n" + start + "\"one\r\ntwo\"\r\n"
                                                   << "stationNotes" << "one\r\ntwo";
    // The cell holds the characters backslash and n, not a line break, and must not be read as
    // one. The next case shows the exception: the written-out text \r\n at the very end of the
    // line is cut off.
    QTest::newRow("backslash-n text kept") << head + "siteNotes\n" + start + "C:\\new\\reports\n" << "stationNotes"
                                           << "C:\\new\\reports";
    QTest::newRow("literal line end dropped") << head + "siteNotes\n" + start + "x\\r\\n\n" << "stationNotes" << "x";
    QTest::newRow("flag 1") << head + "meterHasDemand\n" + start + "1\n" << "hasDemand" << "true";
    // Only the flag value 1 is shown to mean true here; the word "true" is read as false.
    QTest::newRow("flag true reads false") << head + "meterHasDemand\n" + start + "true\n" << "hasDemand" << "false";
    // A zero secondary is replaced by 5 and does not reach the station.
    QTest::newRow("CT secondary 0 is 5") << head + "ctASecNoml\n" + start + "0\n" << "ctSecNoml" << "5";
    // The row ends in a comma, which makes an empty sixth cell, so it still has as many cells as
    // the header.
    QTest::newRow("empty VT burden class is W") << head + "vtABurdenClass\n" + start + "\n" << "vtBurdenClass" << "W";
    // The number is 12 and just the first letter after it is kept as the base: 12SE gives 12 and
    // S. A form without a letter, as in the case below, takes its base from the meterBase column.
    QTest::newRow("form with two letters") << head + "siteNotes\n" + QByteArray("S1,\"4-Wire, Wye\",N,M1,12SE,x\n")
                                           << "form" << "12S";
    QTest::newRow("form without letter takes meterBase") << head + "meterBase\n" + QByteArray("S1,\"4-Wire, Wye\",N,M1,9,A\n")
                                                         << "form" << "9A";
    // An unknown service is no parse error; the station is built with an empty service.
    QTest::newRow("not a service") << head + "siteNotes\n" + QByteArray("S1,Universal,N,M1,9S,x\n") << "service" << "";
    QTest::newRow("absent column keeps the default") << head + "siteNotes\n" + start + "x\n" << "meterKh" << "1.8";
    // The explicit length of 6 takes in the NUL, "cd" and the line end. Without it QByteArray
    // would stop at the NUL, and the importer would never get to see one.
    QTest::newRow("NUL ends a field") << head + "siteNotes\n" + start + QByteArray("ab\0cd\n", 6) << "stationNotes" << "ab";
}

void tst_KevaruDataImporter::cellsBecomeStationFields()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, field);
    QFETCH(QString, value);
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(importer.getBuiltSites().size(), 1);
    const MeterStation s = importer.getBuiltSites().first();
    // Turns fields of different types into text so that one data table can serve them all. A name
    // missing here yields an empty string, which would match the empty value expected for
    // "service", so names in the table must be spelled as in this map.
    const QMap<QString, QString> fields = {
        {QStringLiteral("stationNotes"), s.stationNotes},
        {QStringLiteral("hasDemand"), s.meter.hasDemand ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("ctSecNoml"), QString::number(s.ct[0].ctRatios[0].secNoml)},
        {QStringLiteral("vtBurdenClass"), s.vt[0].vtRatios[0].burdenClass},
        {QStringLiteral("form"), QString::number(s.meter.meterForm) + s.meter.meterBase},
        {QStringLiteral("service"), s.stationService},
        {QStringLiteral("meterKh"), QString::number(s.meter.meterKh)},
    };
    QCOMPARE(fields.value(field), value);
}

void tst_KevaruDataImporter::ctSerialsFollowTheService()
{
    // S1 has one CT in use: its empty serial is filled in and the file's B1 and C1 are dropped. S2
    // uses all three, keeps A2 and gets a serial for the empty phase B.
    const QByteArray csv = "siteId,siteService,siteName,meterSerialNumber,meterForm,ctASerial,ctBSerial,ctCSerial\n"
                           "S1,\"2-Wire, 1 Ph\",N,M1,1S,,B1,C1\n"
                           "S2,\"4-Wire, Wye\",N,M2,9S,A2,,C2\n";
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    const QVector<MeterStation> built = importer.getBuiltSites();
    QVERIFY(built[0].ct[0].ctSerial.startsWith(QLatin1String("TMPCT-")));
    QCOMPARE(built[0].ct[1].ctSerial, QString());
    QCOMPARE(built[0].ct[2].ctSerial, QString());
    QCOMPARE(built[1].ct[0].ctSerial, QStringLiteral("A2"));
    QVERIFY(built[1].ct[1].ctSerial.startsWith(QLatin1String("TMPCT-")));
    // Generated serials must differ between stations, since a CT is stored once per serial and
    // equal ones would make two stations share a CT.
    QVERIFY(built[1].ct[1].ctSerial != built[0].ct[0].ctSerial);
}

void tst_KevaruDataImporter::meterImagesAreCheckedBeforeTheyAreKept_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("error");

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, so the array holds the finished picture once save()
    // returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QTest::newRow("a PNG") << png << QString();
    QTest::newRow("text") << QByteArray("not a picture at all") << "Row 2: meterImage is not a PNG, JPEG, GIF or BMP image";
    // The bytes still begin as a valid PNG, so it is the size alone that fails: the picture plus
    // 4194304 filler bytes is over the limit by the length of the picture.
    QTest::newRow("too large") << png + QByteArray(Meter::maxImageBytes, 'x')
                               << "Row 2: meterImage is larger than 4194304 bytes";
}

void tst_KevaruDataImporter::meterImagesAreCheckedBeforeTheyAreKept()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, error);
    // Base64 uses neither commas nor quotes, so the cell can stand unquoted. The header is row 1,
    // which makes the only station "Row 2" in the expected messages.
    const QByteArray csv = "siteId,siteService,siteName,meterSerialNumber,meterForm,meterImage,ctASerial\nS1,\"4-Wire, "
                           "Wye\",N,M1,9S," + image.toBase64() + ",CA\n";
    KevaruDataImporter importer;
    const ErrorCodeString parsed = importer.parseCsv(writeCsv(csv));
    // A rejected image fails the parse and leaves no station, so there is nothing to save in these
    // cases.
    if (!error.isEmpty()) {
        QCOMPARE(parsed, ErrorCodeString(ERR_BAD_DATA, error));
        QVERIFY(importer.getBuiltSites().isEmpty());
        return;
    }
    QCOMPARE(parsed, ErrorCodeString());
    QCOMPARE(importer.saveToDb(), ErrorCodeString());
    // A missing row and a NULL image both read as empty text, which toInt() turns into 0, so
    // either fails the check.
    QCOMPARE(sql(QStringLiteral("SELECT length(meterImage) FROM Meter WHERE meterSerial = 'M1'")).toInt() > 0, true);
}

void tst_KevaruDataImporter::importWritesStationsAndTheirParts()
{
    // The three location codes are one with blanks around it, the same one without them, and an
    // empty one, which must add nothing to the library.
    const QByteArray csv = header() + row("S1", "North", "M1", "CA", "  LC-1 ") + row("S2", "South", "M2", "CB", "LC-1")
                           + row("S3", "East", "M3", "CC", "");
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(importer.saveToDb(), ErrorCodeString());
    // The inner SELECT sorts the ids before they are joined; without it the order in the joined
    // text would be left to the database.
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(meterStationId, ' ') FROM (SELECT meterStationId FROM MeterStation "
                                "ORDER BY meterStationId)")),
             QStringLiteral("S1 S2 S3"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Site")), QStringLiteral("3"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Meter")), QStringLiteral("3"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Ct")), QStringLiteral("9"));
    // The 1200 comes from ctAPriNoml. The file has no secondary column for CT A, so its 5 is the
    // importer's default and not the 5 in the last cell.
    QCOMPARE(sql(QStringLiteral("SELECT priNoml || ':' || secNoml FROM CtRatio JOIN Ct ON Ct.recordKey = ctKey "
                                "WHERE ctSerial = 'CA'")),
             QStringLiteral("1200.0:5.0"));
    QCOMPARE(sql(QStringLiteral("SELECT meterKt FROM Meter WHERE meterSerial = 'M2'")), QStringLiteral("0.6"));
    // One location code, without its blanks; the site keeps them.
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(locationCode, '|') FROM LocationCodeLibrary")), QStringLiteral("LC-1"));
    // The brackets keep the blanks inside the printed value, where trimming in sql() cannot reach
    // them.
    QCOMPARE(sql(QStringLiteral("SELECT '[' || siteLocationCode || ']' FROM Site WHERE siteName = 'North'")),
             QStringLiteral("[  LC-1 ]"));
}

void tst_KevaruDataImporter::secondImportOfTheSameFileWritesNothing()
{
    const QByteArray csv = header() + row("S1", "North", "M1", "CA", "LC-1") + row("S2", "North", "M2", "CB", "LC-2");
    KevaruDataImporter first;
    QCOMPARE(first.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(first.saveToDb(), ErrorCodeString());
    // The counts come in the order stations, sites, meters, CTs, CT ratios, location codes. Two
    // stations with three CTs each give 6 CTs and 6 ratios.
    const QString counted = QStringLiteral(
        "SELECT (SELECT count(*) FROM MeterStation) || ' ' || (SELECT count(*) FROM Site) || ' ' || (SELECT count(*) "
        "FROM Meter) || ' ' || (SELECT count(*) FROM Ct) || ' ' || (SELECT count(*) FROM CtRatio) || ' ' || (SELECT "
        "count(*) FROM LocationCodeLibrary)");
    const QString before = sql(counted);
    // One site (the lower row's), so one location code.
    QCOMPARE(before, QStringLiteral("2 1 2 6 6 1"));
    // A new importer holds nothing from the first run, so it can recognise the rows as known only
    // from the database. Equal counts rule out both duplicates and new revisions.
    KevaruDataImporter second;
    QCOMPARE(second.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(second.saveToDb(), ErrorCodeString());
    QCOMPARE(sql(counted), before);
}

void tst_KevaruDataImporter::lowerRowsWin()
{
    // The same station id twice, and the same site name with two addresses.
    const QByteArray csv = "siteId,siteService,siteName,siteAddress,meterSerialNumber,meterForm,ctASerial,ctBSerial,ctCSerial\n"
                           "S1,\"4-Wire, Wye\",North,Old Road,M1,9S,A1,B1,C1\n"
                           "S2,\"4-Wire, Wye\",North,New Road,M2,9S,A2,A1,C2\n"
                           "S1,\"4-Wire, Wye\",North,New Road,M3,9S,A3,B3,C3\n";
    // S1 ends up with the meter of its last row, M3. North takes the address of the last row
    // naming it, and both stations point to that one site.
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(importer.saveToDb(), ErrorCodeString());
    QCOMPARE(sql(QStringLiteral("SELECT meterSerial FROM MeterStation WHERE meterStationId = 'S1'")), QStringLiteral("M3"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) || ' ' || siteAddress FROM Site")), QStringLiteral("1 New Road"));
    QCOMPARE(sql(QStringLiteral("SELECT count(DISTINCT siteKey) FROM MeterStation")), QStringLiteral("1"));
    // CT A1 stands on phase A of S1's first row and on phase B of S2: one record.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Ct WHERE ctSerial = 'A1'")), QStringLiteral("1"));
}

void tst_KevaruDataImporter::changedStationContinuesItsRevisionChain()
{
    import(header() + row("S1", "North", "M1", "CA", "LC-1"));
    // Without this step the two imports could get nearly equal times, and the order by
    // insertedDateTime used below would not be certain.
    backdateEverything();
    // The station's meter and site changed since: a new meter serial is a new
    // meter; the site's location code is a change of the stored site.
    import(header() + row("S1", "North", "M2", "CA", "LC-2"));

    // Oldest first: key, previousKey, modificationNum, dirty.
    const auto chain = [&](const QString& table, const QString& where) {
        // Joining NULL to a text gives NULL, and group_concat() skips NULL, so a row with an unset
        // dirty would vanish without ifnull(). With keys 7 and 8 a chain of two reads "7,0,0,0
        // 8,7,0,0".
        return sql(QStringLiteral("SELECT group_concat(recordKey || ',' || previousKey || ',' || modificationNum || ',' "
                                  "|| ifnull(dirty, 0), ' ') FROM (SELECT * FROM %1 WHERE %2 ORDER BY insertedDateTime)")
                       .arg(table, where))
            .split(QLatin1Char(' '));
    };
    const QStringList stations = chain(QStringLiteral("MeterStation"), QStringLiteral("meterStationId = 'S1'"));
    QCOMPARE(stations.size(), 2);
    const QString oldStation = stations.at(0).section(QLatin1Char(','), 0, 0);
    // The first revision has no predecessor, which is stored as previousKey 0. The second names
    // the first one's key; its modificationNum stays 0, as an import does not count it up.
    QCOMPARE(stations.at(0), oldStation + QStringLiteral(",0,0,0"));
    QCOMPARE(stations.at(1).section(QLatin1Char(','), 1), oldStation + QStringLiteral(",0,0"));
    const QStringList sites = chain(QStringLiteral("Site"), QStringLiteral("siteName = 'North'"));
    QCOMPARE(sites.size(), 2);
    QCOMPARE(sites.at(1).section(QLatin1Char(','), 1), sites.at(0).section(QLatin1Char(','), 0, 0) + QStringLiteral(",0,0"));
    // A meter of another serial is a new item, not a revision of the old one.
    QCOMPARE(chain(QStringLiteral("Meter"), QStringLiteral("meterSerial = 'M2'")).size(), 1);
    // Splitting an empty text still gives one element, so the size check above would pass without
    // a row. Comparing the content shows that the meter is there.
    QCOMPARE(chain(QStringLiteral("Meter"), QStringLiteral("meterSerial = 'M2'")).at(0).section(QLatin1Char(','), 1),
             QStringLiteral("0,0,0"));
    // Unchanged CTs keep their one row.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Ct")), QStringLiteral("3"));

    // The current revision, the newest clean row, is the new one and is made of
    // the current parts.
    const QString newStation = stations.at(1).section(QLatin1Char(','), 0, 0);
    QCOMPARE(sql(QStringLiteral("SELECT recordKey FROM MeterStation WHERE meterStationId = 'S1' AND ifnull(dirty, 0) = 0 "
                                "ORDER BY insertedDateTime DESC LIMIT 1")),
             newStation);
    // The last column is 1 when the new revision points to the CT stored by the first import,
    // which shows that unchanged parts are linked again and not copied.
    QCOMPARE(sql(QStringLiteral("SELECT s.siteName || ' ' || s.siteLocationCode || ' ' || m.meterSerial || ' ' || "
                                "(st.ctKeyA = (SELECT recordKey FROM Ct WHERE ctSerial = 'CA')) FROM MeterStation st "
                                "JOIN Site s ON s.recordKey = st.siteKey JOIN Meter m ON m.recordKey = st.meterKey "
                                "WHERE st.recordKey = %1")
                     .arg(newStation)),
             QStringLiteral("North LC-2 M2 1"));
}

void tst_KevaruDataImporter::historyFromTheEditorIsNoChange()
{
    const QByteArray csv = header() + row("S1", "North", "M1");
    import(csv);
    // A major change made in the station editor since: the stored rows carry a
    // revision number and reason that no file has.
    for (const char* table : {"Site", "Meter", "Ct", "MeterStation"}) {
        QCOMPARE(sql(QStringLiteral("UPDATE %1 SET modificationNum = 1, revReason = 'swap'; SELECT 'ok'")
                         .arg(QLatin1String(table))),
                 QStringLiteral("ok"));
    }
    const QString counted = QStringLiteral("SELECT (SELECT count(*) FROM MeterStation) || ' ' || (SELECT count(*) FROM "
                                           "Site) || ' ' || (SELECT count(*) FROM Meter) || ' ' || (SELECT count(*) FROM Ct)");
    // Taken before the second import to show that the edit changed rows in place and added none.
    // If the importer compared revision number or reason, the import below would raise these
    // counts.
    QCOMPARE(sql(counted), QStringLiteral("1 1 1 3"));
    import(csv);
    QCOMPARE(sql(counted), QStringLiteral("1 1 1 3"));
}

void tst_KevaruDataImporter::invalidStationsWriteNothingAndAreNamedByRow()
{
    // Rows 3 and 4 have no meter serial: each is its own invalid meter, not one shared.
    const QByteArray csv = header() + row("S1", "North", "M1") + row("S2", "South", "") + row("S3", "East", "");
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    // Parsing accepts an empty meter serial; the stations are checked only on saving. S1 is valid,
    // but two bad stations are enough to keep it out of the database too.
    const ErrorCodeString saved = importer.saveToDb();
    QCOMPARE(saved.errorCode, qint32(ERR_BAD_DATA));
    const QStringList log = importer.getErrorLog();
    QCOMPARE(log.size(), 2);
    // The station number counts data rows from 1 and the row number counts the header as well, so
    // station 2 is row 3.
    QVERIFY2(log.at(0).startsWith(QLatin1String("Error on station #2 with id \"S2\" : ")), qPrintable(log.at(0)));
    QVERIFY2(log.at(0).endsWith(QLatin1String("(row 3 of the file)")), qPrintable(log.at(0)));
    QVERIFY2(log.at(1).endsWith(QLatin1String("(row 4 of the file)")), qPrintable(log.at(1)));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM MeterStation")), QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM LocationCodeLibrary")), QStringLiteral("0"));
}

void tst_KevaruDataImporter::stationsAreWrittenInSlicesOfAThousand()
{
    QByteArray csv = header();
    // Each station has its own site, meter and CTs, so no slice depends on parts written by
    // another.
    for (int i = 1; i <= 2500; ++i)
        csv += row(QStringLiteral("S%1").arg(i), QStringLiteral("Site %1").arg(i), QStringLiteral("M%1").arg(i),
                   QStringLiteral("CT%1").arg(i));
    // One station the database refuses: its whole slice (stations 1001-2000) is rolled back.
    QCOMPARE(sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MeterStation WHEN NEW.meterStationId = 'S1500' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END; SELECT 'ok'")),
             QStringLiteral("ok"));
    KevaruDataImporter importer;
    QCOMPARE(importer.parseCsv(writeCsv(csv)), ErrorCodeString());
    QCOMPARE(importer.getBuiltSites().size(), 2500);
    const ErrorCodeString saved = importer.saveToDb();
    // The error of one slice does not stop the import. Slices 1-1000 and 2001-2500 are kept, which
    // gives 1000 + 500 = 1500 stations, and the failed slice adds a single line to the log.
    QVERIFY(saved.errorCode != ERR_NONE);
    QCOMPARE(importer.getErrorLog().size(), 1);
    QVERIFY(importer.getErrorLog().first().startsWith(QLatin1String("Error encountered while saving: ")));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM MeterStation")), QStringLiteral("1500"));
    // The cast is needed because ids compare as text: "11" lies between "1001" and "2000" as text,
    // so S11 from the first slice would be counted.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM MeterStation WHERE CAST(substr(meterStationId, 2) AS INTEGER) "
                                "BETWEEN 1001 AND 2000")),
             QStringLiteral("0"));
}

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included here, after the class.
ORVANE_TEST_MAIN(tst_KevaruDataImporter)
#include "tst_KevaruDataImporter.moc"
