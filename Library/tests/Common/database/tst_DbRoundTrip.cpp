/*
 * Builds one sample record of each type, saves it into a fresh copy of the seed database and
 * compares it with what the readers return. The builder functions give fixed keys and texts, and
 * the readers in the data table look up those same literals, so a changed key or name has to be
 * changed in both places. Each row of the table carries a ready-made function that needs only a
 * handle; the test itself just fetches and runs it. Since init runs before each row, rows share no
 * stored data, and a row must save whatever its readers depend on.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include "helpers/DbTestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Every record type saved through the handle's save and read back through
// its readers, by key and by identifying text: what comes back equals what
// went in, child rows and embedded records included.
namespace {
using RoundTrip = std::function<void(DatabaseHandle&)>;

// Takes the record by value, fills in the key and insertion fields and returns it. The key is also
// added to the time as milliseconds, so records with different keys get different times: key 100
// gives 12:30:15.350 and key 900 gives 12:30:16.150. The milliseconds thus take part in the
// comparison too.
template<typename Record>
Record stamped(Record record, qint64 key)
{
    record.recordKey = key;
    record.insertedBy = QStringLiteral("tech");
    record.insertedDateTime = QDateTime(QDate(2024, 5, 1), QTime(12, 30, 15, 250), Qt::UTC).addMSecs(key);
    return record;
}

// Saves the record, then compares what each reader gives with it.
template<typename Record>
RoundTrip roundTrip(const Record& record, ErrorCodeString (DatabaseHandle::*save)(const Record&),
                    const QVector<std::function<Record(DatabaseHandle&)>>& reads)
{
    // Captures by value, because the record and the reader list are temporaries of the data
    // function and are gone by the time the row runs.
    return [=](DatabaseHandle& db) {
        // A default ErrorCodeString stands for success. Comparing the texts makes a failed save
        // print its error, and the failing QCOMPARE leaves the lambda, so no reader runs after it.
        QCOMPARE((db.*save)(record).toString(), ErrorCodeString().toString());
        // Readers run in list order on the same database, so one of them may prepare data for the
        // next.
        for (const auto& read : reads)
            QCOMPARE(read(db), record);
    };
}

// Used alone as the expected site and embedded in the station and the charger. The apostrophe in
// the name has to survive the SQL both when it is saved and when it is looked up.
Site site()
{
    Site record = stamped(Site(), 100);
    record.siteName = QStringLiteral("O'Hare North");
    record.siteAddress = QStringLiteral("1 Main St");
    record.siteCity = QStringLiteral("Chicago");
    record.siteState = QStringLiteral("IL");
    record.siteZipCode = QStringLiteral("60601");
    record.siteLatitude = 41.978611;
    record.siteLongitude = -87.904722;
    record.siteLocationCode = QStringLiteral("L-7");
    record.modificationNum = 2;
    record.revReason = QStringLiteral("moved");
    record.previousKey = 99;
    return record;
}

// The serial ends in the two wildcard characters of SQL LIKE, and the notes contain a line break;
// both must come back as plain text.
Meter meter()
{
    Meter record = stamped(Meter(), 200);
    record.meterSerial = QStringLiteral("M-200_%");
    record.meterModel = QStringLiteral("Model 9");
    record.meterManufacturer = QStringLiteral("Maker");
    record.meterForm = 35;
    record.meterKh = 1.8;
    record.meterKt = 0.15;
    record.meterNotes = QStringLiteral("line one\nline two");
    record.modificationNum = 1;
    return record;
}

// Gives a record with two ratio rows, which carry the parent's key because they are compared along
// with it. Index 0 gets priNoml 200 and maxTestBurden 0.5, index 1 gets 400 and 1.5, so swapped
// rows would show.
Ct ct(qint64 key, const QString& serial)
{
    Ct record = stamped(Ct(), key);
    record.ctSerial = serial;
    record.ctModel = QStringLiteral("CT model");
    record.ctDefaultRatioIndex = 1;
    record.ctRatios = {CtRatio(), CtRatio()};
    for (int i = 0; i < 2; ++i) {
        record.ctRatios[i].ctKey = key;
        record.ctRatios[i].ctRatioIndex = i;
        record.ctRatios[i].priNoml = 200.0 * (i + 1);
        record.ctRatios[i].maxTestBurden = 0.5 + i;
    }
    return record;
}

// Same pattern as ct(): the ratio rows hold 7200 to 120 at index 0 and 14400 to 120 at index 1,
// each with the parent's key.
Vt vt(qint64 key, const QString& serial)
{
    Vt record = stamped(Vt(), key);
    record.vtSerial = serial;
    record.vtRatios = {VtRatio(), VtRatio()};
    for (int i = 0; i < 2; ++i) {
        record.vtRatios[i].vtKey = key;
        record.vtRatios[i].vtRatioIndex = i;
        record.vtRatios[i].priNoml = 7200.0 * (i + 1);
        record.vtRatios[i].secNoml = 120;
    }
    return record;
}

// Embeds records that have keys of their own: site 100, meter 200, CTs 300 and 302, VT 400. The
// slots left unset keep default records and must come back as such.
MeterStation station()
{
    MeterStation record = stamped(MeterStation(), 500);
    record.meterStationId = QStringLiteral("Station 1");
    // A service without phase B current: slot B keeps no CT.
    record.stationService = QStringLiteral("3-Wire, Delta CG");
    record.site = site();
    record.meter = meter();
    record.ct[0] = ct(300, QStringLiteral("CT-A"));
    record.ct[2] = ct(302, QStringLiteral("CT-C"));
    record.vt[0] = vt(400, QStringLiteral("VT-A"));
    record.customerName = QStringLiteral("Customer");
    record.stationNotes = QStringLiteral("notes");
    return record;
}

// The ports are numbered 0 and 1 and differ in name and type, so a mixed-up order would show.
EvseCharger charger()
{
    EvseCharger record = stamped(EvseCharger(), 600);
    record.chargerSerial = QStringLiteral("EV-600");
    record.chargerModel = QStringLiteral("Fast");
    record.site = site();
    record.ports = {EvsePort(0, QStringLiteral("Left"), PortType::CCS1_AC),
                    EvsePort(1, QStringLiteral("Right"), PortType::CCS1_DC)};
    // The constructor calls above pass no charger key, so it is set here to match the record's own
    // key.
    for (EvsePort& port : record.ports)
        port.evseChargerKey = 600;
    return record;
}

// The form is a number here, while one of the readers looks it up as the text "16".
MeterLibrary meterLibrary()
{
    MeterLibrary record = stamped(MeterLibrary(), 700);
    record.meterModel = QStringLiteral("Lib model");
    record.meterManufacturer = QStringLiteral("Maker");
    record.meterForm = 16;
    return record;
}

// Holds two ratio rows, the first of them with index 1.
CtLibrary ctLibrary()
{
    CtLibrary record = stamped(CtLibrary(), 710);
    record.ctModel = QStringLiteral("CT lib");
    record.ctRatios = {CtLibraryRatio(), CtLibraryRatio()};
    // Library ratio rows keep their stored order, not their index order.
    record.ctRatios[0].ctRatioIndex = 1;
    // The primary value follows from the index, not from the position: index 1 gives 200 * 2 =
    // 400. A reader that sorted the rows by index would therefore return a different list.
    for (CtLibraryRatio& ratio : record.ctRatios) {
        ratio.ctLibraryKey = 710;
        ratio.priNoml = 200.0 * (ratio.ctRatioIndex + 1);
        ratio.secNoml = 5;
        ratio.accClass = CtRatio().accClass;
        ratio.burdenClass = CtRatio().burdenClass;
        ratio.ratingFactor = 4;
        ratio.maxTestBurden = 1.5;
    }
    return record;
}

// Sets only the key and the primary value of its single ratio; the other ratio fields are saved
// and compared with their defaults.
VtLibrary vtLibrary()
{
    VtLibrary record = stamped(VtLibrary(), 720);
    record.vtModel = QStringLiteral("VT lib");
    record.vtRatios = {VtLibraryRatio()};
    record.vtRatios[0].vtLibraryKey = 720;
    record.vtRatios[0].priNoml = 14400;
    return record;
}

// A single port is enough here, as charger() covers a list of several ports.
EvseChargerLibrary chargerLibrary()
{
    EvseChargerLibrary record = stamped(EvseChargerLibrary(), 730);
    record.chargerModel = QStringLiteral("Lib charger");
    record.ports = {EvseChargerLibraryPort()};
    record.ports[0].evseChargerLibraryKey = 730;
    record.ports[0].portName = QStringLiteral("Only");
    record.ports[0].portType = PortType::CHADEMO;
    return record;
}

// The VIN is the text by which the second reader finds this record.
CompanyVehicleLibrary vehicle()
{
    CompanyVehicleLibrary record = stamped(CompanyVehicleLibrary(), 740);
    record.vehicleVin = QStringLiteral("1HGCM82633A004352");
    record.vehicleYear = 2022;
    record.vehicleMake = QStringLiteral("Make");
    record.vehicleModel = QStringLiteral("Model");
    return record;
}

LocationCodeLibrary locationCode()
{
    LocationCodeLibrary record = stamped(LocationCodeLibrary(), 750);
    record.locationCode = QStringLiteral("L-7");
    return record;
}

// Key and name are parameters because the same waveform is needed twice: as a record in its own
// row and inside the setup of sequence(). Two entries of harm are set, with a gap between them,
// and the value with twelve decimals brings the precision of stored numbers into the comparison.
SynthWaveform waveform(qint64 key, const QString& name)
{
    SynthWaveform record = stamped(SynthWaveform(), key);
    record.waveformName = name;
    record.waveformDataType = SynthWaveform::Harmonic;
    record.waveformChannelType = SynthWaveform::Current;
    record.harm[1] = Complex(100, 0);
    record.harm[3] = Complex(12.345678901234, 180);
    return record;
}

// A field-tester sequence: a full-load test and an "ADV" test with a stored
// setup whose current channel plays a stored waveform and whose voltage
// channel plays a standard one.
Sequence sequence()
{
    Sequence record = stamped(Sequence(), 800);
    record.sequenceName = QStringLiteral("Seq 'A'");
    record.service = QStringLiteral("2-Wire, 1 Ph");
    record.tolerance = 0.5;
    // Makes setups 810 and 811 with test indexes 0 and 1, both pointing back to sequence 800.
    for (qint32 index = 0; index < 2; ++index) {
        TestSetup setup = stamped(TestSetup(), 810 + index);
        setup.sequenceKey = 800;
        setup.testIndex = index;
        setup.testType = TestSetup::MeterAccuracy;
        setup.wfgSetupName = index == 0 ? QStringLiteral("FL") : QStringLiteral("ADV");
        // Asked for last, when the index, type and name of the setup are already filled in.
        setup.mtTag = setup.getDefaultTag();
        record.setups << setup;
    }
    // The reference is taken after the loop, since appending to the list could move its elements
    // and leave it dangling.
    WfgSetup& advanced = record.setups[1].wfgSetup;
    // Replaces the whole setup, so it has to come before the fields below are set.
    advanced = stamped(WfgSetup(), 820);
    advanced.rmsVa = 120;
    advanced.waveformVa = SynthWaveform::fromAnsi(AnsiWaveforms::quad_v());
    advanced.rmsIa = 2.5;
    advanced.phaseIa = 30;
    // Must equal the waveform that the first reader of the "Sequence" row saves, in key, name and
    // content.
    advanced.waveformIa = waveform(830, QStringLiteral("Stored"));
    return record;
}

Tag tag()
{
    Tag record = stamped(Tag(), 900);
    record.tagName = QStringLiteral("Route 5");
    return record;
}

// Refers to a tag by name and to a meter by serial. Neither is in the database when this record is
// saved in its row, so the item tag has to be stored and read without them.
ItemTag itemTag()
{
    ItemTag record = stamped(ItemTag(), 910);
    record.tagName = QStringLiteral("Route 5");
    record.itemType = ItemTag::TagTypeMeter;
    record.itemId = QStringLiteral("M-200_%");
    return record;
}
}

// Lets QTest keep the function in a data column; it must stand at global scope and before the
// first use of the column type.
Q_DECLARE_METATYPE(RoundTrip)

class tst_DbRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedRecordsReadBackEqual_data();
    void savedRecordsReadBackEqual();

private:
    // Declared before the handle, so that on destruction the handle goes first and its directory
    // after it.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// QTest calls this before every data row, which gives each row its own copy of the seed. The
// directory has to exist first, since the database path is taken from it.
void tst_DbRoundTrip::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

void tst_DbRoundTrip::savedRecordsReadBackEqual_data()
{
    // Name and type must match the QFETCH in the test function.
    QTest::addColumn<RoundTrip>("roundTrip");
    using DB = DatabaseHandle;
    QTest::newRow("Meter") << roundTrip<Meter>(meter(), &DB::saveMeter,
                                               {[](DB& db) { return db.getMeter(200, false); },
                                                [](DB& db) { return db.getMeter(QStringLiteral("M-200_%")); }});
    QTest::newRow("Ct") << roundTrip<Ct>(ct(300, QStringLiteral("CT-A")), &DB::saveCt,
                                         {[](DB& db) { return db.getCt(300, false); },
                                          [](DB& db) { return db.getCt(300, true); },
                                          [](DB& db) { return db.getCt(QStringLiteral("CT-A")); }});
    QTest::newRow("Vt") << roundTrip<Vt>(vt(400, QStringLiteral("VT-A")), &DB::saveVt,
                                         {[](DB& db) { return db.getVt(400, false); },
                                          [](DB& db) { return db.getVt(QStringLiteral("VT-A")); }});
    // The readers of this row must rebuild all embedded records, not just the station's own
    // columns. For the list of revisions, value(0) yields a default station when the list is
    // empty, so the comparison fails rather than the access.
    QTest::newRow("MeterStation") << roundTrip<MeterStation>(
        station(), &DB::saveMeterStation,
        {[](DB& db) { return db.getMeterStation(500, false); },
         [](DB& db) { return db.getMeterStation(500, true); },
         [](DB& db) { return db.getMeterStation(QStringLiteral("Station 1")); },
         [](DB& db) { return db.getAllRevisionsOfMeterStation(QStringLiteral("Station 1")).value(0); }});
    // Only the station is saved, yet its site must be found by name as a record of its own. The
    // reader puts the stored site into a freshly built station, so the site is the only part that
    // can differ from the expected record.
    QTest::newRow("Site of a station") << roundTrip<MeterStation>(
        station(), &DB::saveMeterStation,
        {[](DB& db) {
            MeterStation read = station();
            read.site = db.getSite(QStringLiteral("O'Hare North"));
            return read;
        }});
    // The port list is part of each comparison, and an empty revision list fails through the
    // default record, as for the station.
    QTest::newRow("EvseCharger") << roundTrip<EvseCharger>(
        charger(), &DB::saveEvseCharger,
        {[](DB& db) { return db.getEvseCharger(600, false); },
         [](DB& db) { return db.getEvseCharger(QStringLiteral("EV-600")); },
         [](DB& db) { return db.getAllRevisionsOfEvseCharger(QStringLiteral("EV-600")).value(0); }});
    QTest::newRow("LocationCodeLibrary") << roundTrip<LocationCodeLibrary>(
        locationCode(), &DB::saveLocationCodeLibrary,
        {[](DB& db) { return db.getLocationCodeLibrary(750, true); },
         [](DB& db) { return db.getLocationCodeLibrary(QStringLiteral("L-7")); }});
    QTest::newRow("MeterLibrary") << roundTrip<MeterLibrary>(
        meterLibrary(), &DB::saveMeterLibrary,
        {[](DB& db) { return db.getMeterLibrary(700, false); },
         [](DB& db) { return db.getMeterLibraryModel(QStringLiteral("Lib model")); },
         [](DB& db) { return db.getMeterLibraryForm(QStringLiteral("16")); }});
    QTest::newRow("CtLibrary") << roundTrip<CtLibrary>(ctLibrary(), &DB::saveCtLibrary,
                                                       {[](DB& db) { return db.getCtLibrary(710, true); },
                                                        [](DB& db) { return db.getCtLibrary(QStringLiteral("CT lib")); }});
    QTest::newRow("VtLibrary") << roundTrip<VtLibrary>(vtLibrary(), &DB::saveVtLibrary,
                                                       {[](DB& db) { return db.getVtLibrary(720, false); },
                                                        [](DB& db) { return db.getVtLibrary(QStringLiteral("VT lib")); }});
    QTest::newRow("EvseChargerLibrary") << roundTrip<EvseChargerLibrary>(
        chargerLibrary(), &DB::saveEvseLibrary,
        {[](DB& db) { return db.getEvseChargerLibrary(730, false); },
         [](DB& db) { return db.getEvseChargerLibrary(QStringLiteral("Lib charger")); }});
    QTest::newRow("CompanyVehicleLibrary") << roundTrip<CompanyVehicleLibrary>(
        vehicle(), &DB::saveCompanyVehicleLibrary,
        {[](DB& db) { return db.getCompanyVehicleLibrary(740, false); },
         [](DB& db) { return db.getCompanyVehicleLibrary(QStringLiteral("1HGCM82633A004352")); }});
    QTest::newRow("SynthWaveform") << roundTrip<SynthWaveform>(
        waveform(830, QStringLiteral("Stored")), &DB::saveSynthWaveform,
        {[](DB& db) { return db.getSynthWaveform(830, true); },
         [](DB& db) { return db.getSynthWaveform(QStringLiteral("Stored")); }});
    // The order of the readers matters: the first saves waveform 830 before it reads, and the
    // second relies on that waveform being there. The sequence itself is saved while the waveform
    // is still absent.
    QTest::newRow("Sequence") << roundTrip<Sequence>(
        sequence(), &DB::saveSequence,
        {[](DB& db) {
             // The stored waveform that the setup names is a record of its own;
             // a failed save shows as a setup without its waveform.
             db.saveSynthWaveform(waveform(830, QStringLiteral("Stored")));
             return db.getSequence(800);
         },
         [](DB& db) { return db.getSequence(QStringLiteral("Seq 'A'"), Sequence::FEXO19); }});
    // Tags and item tags are read back by key only.
    QTest::newRow("Tag") << roundTrip<Tag>(tag(), &DB::saveTag, {[](DB& db) { return db.getTag(900); }});
    QTest::newRow("ItemTag") << roundTrip<ItemTag>(itemTag(), &DB::saveItemTag,
                                                   {[](DB& db) { return db.getItemTag(910); }});
}

void tst_DbRoundTrip::savedRecordsReadBackEqual()
{
    // The local variable takes the column's name and hides the function template roundTrip in this
    // scope, so the next line calls the stored function.
    QFETCH(RoundTrip, roundTrip);
    roundTrip(*db);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbRoundTrip)
#include "tst_DbRoundTrip.moc"
