/*
 * Keeps the names of the database's tables and columns in memory and answers lookups on them
 * without regard to letter case. The table list is the base: the first lookup builds a hash over
 * it with lower-case keys, and the later ones answer from that hash or from the table entry it
 * points at. Two further lists name the columns added to some of these tables and the indexes. All
 * of this is built on first use and constant afterwards, so threads can share it without a lock. A
 * schema change is made in the lists, and the lookups follow from them.
 */
#include "DbCatalogue.h"

#include <QHash>
#include <QPair>

// Hands out a reference to one list that lives as long as the process. The lookup hash stores
// pointers to the entries, so the list must stay a single constant object: returned by value, or
// changed after the first lookup, it would leave those pointers dangling. The order of the tables
// is not an order of dependency, as MeterStation comes before Ct and Vt, whose keys it holds; code
// that creates or fills tables parent first cannot simply walk this list.
const QVector<DbCatalogue::Table>& DbCatalogue::tables()
{
    // The first column of an entry carries meaning, because isKeyed() looks at that position
    // alone. A table whose rows have a key of their own starts with recordKey. The ratio and port
    // tables start with the key of the parent row instead (ctKey in CtRatio, evseChargerLibraryKey
    // in EvseChargerLibraryPort), and Version starts with schemaVersion. These unkeyed tables also
    // have no insertedBy, insertedDateTime or dirty column, so a statement that filters on dirty
    // cannot be applied to every table listed here.
    static const QVector<Table> all = {
        {QStringLiteral("Site"),
         {"recordKey", "siteName", "siteAddress", "siteAddress2", "siteCity", "siteState", "siteZipCode",
          "siteCountry", "siteDescription", "siteLatitude", "siteLongitude", "siteLocationCode", "modificationNum",
          "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("Meter"),
         {"recordKey", "meterSerial", "meterForm", "meterBase", "meterVoltage", "meterKh", "meterKt", "meterClass",
          "meterTA", "meterAccuracyClass", "multiplier", "meterModel", "meterManufacturer", "meterCatalogNum",
          "meterUtilitySerial", "meterComSerial", "hasDemand", "hasKYZ", "isBidirectional", "vectorialArithmatic",
          "meterImage", "meterNotes", "meterRetired", "meterFunctionalityCode", "defaultSequence",
          "modificationNum", "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("MeterStation"),
         {"recordKey", "meterStationId", "siteKey", "siteName", "siteModificationNum", "meterKey", "meterSerial",
          "meterModificationNum", "ctKeyA", "ctSerialA", "ctModificationNumA", "ctKeyB", "ctSerialB",
          "ctModificationNumB", "ctKeyC", "ctSerialC", "ctModificationNumC", "vtKeyA", "vtSerialA",
          "vtModificationNumA", "vtKeyB", "vtSerialB", "vtModificationNumB", "vtKeyC", "vtSerialC",
          "vtModificationNumC", "customerName", "defaultSequence", "stationService", "stationCalPeriod",
          "stationNotes", "modificationNum", "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("Ct"),
         {"recordKey", "ctSerial", "ctModel", "ctManufacturer", "ctDefaultRatioIndex", "isRef", "ctNotes",
          "ctRetired", "modificationNum", "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("CtRatio"),
         {"ctKey", "ctRatioIndex", "priNoml", "secNoml", "accClass", "burdenClass", "ratingFactor", "maxTestBurden"}},
        {QStringLiteral("Vt"),
         {"recordKey", "vtSerial", "vtModel", "vtManufacturer", "vtDefaultRatioIndex", "isRef", "vtNotes",
          "vtRetired", "modificationNum", "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("VtRatio"),
         {"vtKey", "vtRatioIndex", "priNoml", "secNoml", "accClass", "burdenClass"}},
        {QStringLiteral("EvseCharger"),
         {"recordKey", "chargerSerial", "chargerModel", "chargerManufacturer", "chargerGfciRating",
          "chargerDescription", "siteKey", "siteName", "siteModificationNum", "customerName", "defaultSequence",
          "modificationNum", "revReason", "previousKey", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("EvsePort"),
         {"evseChargerKey", "portIndex", "portName", "portType"}},
        {QStringLiteral("MeterLibrary"),
         {"recordKey", "meterForm", "meterBase", "meterVoltage", "meterKh", "meterKt", "meterClass", "meterTA",
          "meterAccuracyClass", "multiplier", "meterManufacturer", "meterModel", "meterCatalogNum",
          "meterUtilitySerial", "meterComSerial", "hasDemand", "hasKYZ", "isBidirectional", "vectorialArithmatic",
          "meterFunctionalityCode", "defaultSequence", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("CtLibrary"),
         {"recordKey", "ctModel", "ctManufacturer", "ctDefaultRatioIndex", "insertedBy", "insertedDateTime",
          "dirty"}},
        {QStringLiteral("CtLibraryRatio"),
         {"ctLibraryKey", "ctRatioIndex", "priNoml", "secNoml", "accClass", "burdenClass", "ratingFactor",
          "maxTestBurden"}},
        {QStringLiteral("VtLibrary"),
         {"recordKey", "vtModel", "vtManufacturer", "vtDefaultRatioIndex", "insertedBy", "insertedDateTime",
          "dirty"}},
        {QStringLiteral("VtLibraryRatio"),
         {"vtLibraryKey", "vtRatioIndex", "priNoml", "secNoml", "accClass", "burdenClass"}},
        {QStringLiteral("EvseChargerLibrary"),
         {"recordKey", "chargerModel", "chargerManufacturer", "chargerGfciRating", "chargerDescription",
          "defaultSequence", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("EvseChargerLibraryPort"),
         {"evseChargerLibraryKey", "portIndex", "portName", "portType"}},
        {QStringLiteral("CompanyVehicleLibrary"),
         {"recordKey", "vehicleVin", "vehicleYear", "vehicleMake", "vehicleModel", "vehicleModelTrim", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("LocationCodeLibrary"),
         {"recordKey", "locationCode", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("SynthWaveform"),
         {"recordKey", "waveformName", "waveformDataType", "waveformData", "waveformChannelType", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("Sequence"),
         {"recordKey", "sequenceName", "deviceType", "service", "tolerance", "iterations", "sequenceReason",
          "testReason", "preTestNotes", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("TestSetup"),
         {"recordKey", "sequenceKey", "testIndex", "testIterations", "testType", "mtTag", "mtWeight", "mtTolerance",
          "mtMeasureType", "mtTargetPulses", "mtTargetSeconds", "mtTargetEnergyDeliver", "mtTargetIntervalSeconds",
          "mtTargetSubIntervalSeconds", "mtSyncToClock", "wfgSetupName", "wfgSetupKey", "evseTolerance",
          "evseSimTestName", "evseSimTargetCurrent", "evseSimTargetVoltage", "evseSimTargetSeconds",
          "evseSimTargetEnergy", "insertedBy", "insertedDateTime", "dirty", "xfrmTargetBurden", "xfrmTargetSec",
          "evseSimIs800Vdc"}},
        {QStringLiteral("WfgSetup"),
         {"recordKey", "rmsVa", "waveformVa", "rmsVb", "phaseVb", "waveformVb", "rmsVc", "phaseVc", "waveformVc",
          "rmsIa", "phaseIa", "waveformIa", "rmsIb", "phaseIb", "waveformIb", "rmsIc", "phaseIc", "waveformIc",
          "frequency", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("MeterStationSequenceResult"),
         {"recordKey", "sequenceResultId", "meterStationKey", "meterStationId", "meterStationModificationNum",
          "meterSequenceResultKey", "meterSequenceResultId", "ctSequenceResultKeyA", "ctSequenceResultIdA",
          "ctSequenceResultKeyB", "ctSequenceResultIdB", "ctSequenceResultKeyC", "ctSequenceResultIdC",
          "vtSequenceResultKeyA", "vtSequenceResultIdA", "vtSequenceResultKeyB", "vtSequenceResultIdB",
          "vtSequenceResultKeyC", "vtSequenceResultIdC", "service", "sequenceName", "deviceSerial", "deviceModel",
          "deviceSoftwareRev", "deviceCalDate", "userName", "startTime", "endTime", "sequenceReason", "testReason",
          "preTestNotes", "postTestNotes", "gpsLatitude", "gpsLongitude", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("MeterSequenceResult"),
         {"recordKey", "sequenceResultId", "meterKey", "meterSerial", "meterModificationNum", "service",
          "sequenceName", "socketSerial", "deviceSerial", "deviceModel", "deviceSoftwareRev", "deviceCalDate",
          "userName", "startTime", "endTime", "tolerance", "averageError", "passed", "sequenceReason", "testReason",
          "preTestNotes", "postTestNotes", "testLocation", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("MeterTestResult"),
         {"recordKey", "meterSequenceResultKey", "testIndex", "testIteration", "testType", "tag", "weight",
          "tolerance", "wfgTargetName", "wfgTargetKey", "measureType", "targetPulses", "targetSeconds",
          "targetEnergyDeliver", "targetIntervalSeconds", "targetSubIntervalSeconds", "syncToClock",
          "metrologyResultKey", "pulses", "seconds", "energyDelivered", "subIntervalSeconds", "intervalMeasured",
          "meterMeasured", "kWhrForward", "kWhrReverse", "kW", "kVarForward", "kVarReverse", "cKVar",
          "percentError", "passed", "testError", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("WfgTarget"),
         {"recordKey", "rmsVa", "waveformVa", "rmsVb", "phaseVb", "waveformVb", "rmsVc", "phaseVc", "waveformVc",
          "rmsIa", "phaseIa", "waveformIa", "rmsIb", "phaseIb", "waveformIb", "rmsIc", "phaseIc", "waveformIc",
          "frequency", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("MetrologyResult"),
         {"recordKey", "pp1Vrms", "pp2Vrms", "pp3Vrms", "pp1VPhase", "pp2VPhase", "pp3VPhase", "pp1IRms", "pp2IRms",
          "pp3IRms", "pp1IPhase", "pp2IPhase", "pp3IPhase", "pp1Wh", "pp2Wh", "pp3Wh", "pp1Varh", "pp2Varh",
          "pp3Varh", "pp1Vah", "pp2Vah", "pp3Vah", "totalWh", "totalVarh", "totalVah", "pF", "rmsVa", "rmsVb",
          "phaseVb", "rmsVc", "phaseVc", "rmsIa", "phaseIa", "rmsIb", "phaseIb", "rmsIc", "phaseIc", "frequency",
          "seconds", "pulses", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("SiteScanTestResult"),
         {"recordKey", "meterStationSequenceResultKey", "testIndex", "testIteration", "testType",
          "metrologyResultKey", "passed", "testError", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("SiteScanChanResult"),
         {"recordKey", "siteScanTestResultKey", "channelNumber", "channelType", "probeSerial", "probeModel",
          "probeSoftwareRev", "probeCalDate", "rms", "phase", "offset", "rmsFundamental", "thd", "period", "harms",
          "datapoints", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("CtSequenceResult"),
         {"recordKey", "sequenceResultId", "ctKey", "ctSerial", "ctModificationNum", "ctPriNoml", "ctSecNoml",
          "sequenceName", "deviceSerial", "deviceModel", "deviceSoftwareRev", "deviceCalDate", "userName",
          "startTime", "endTime", "sequenceReason", "testReason", "preTestNotes", "postTestNotes", "testLocation",
          "yrlTestSystemModel", "yrlTestSystemSerial", "yrlRefXfrmModel", "yrlRefXfrmSerial", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("CtTestResult"),
         {"recordKey", "ctSequenceResultKey", "testIndex", "testIteration", "testType", "probeSerial", "probeModel",
          "probeSoftwareRev", "probeCalDate", "probeWindings", "accClassMultiplier", "millisiemens",
          "nameplateRatioPrimary", "nameplateRatioSecondary", "passed", "testError", "insertedBy",
          "insertedDateTime", "dirty", "measuredCurrent"}},
        {QStringLiteral("CtBurdenAndRatioMeasurement"),
         {"recordKey", "ctTestResultKey", "isComparator", "priCurrent", "secCurrent", "targetBurden",
          "measuredBurden", "yrlIsUsingMeasured", "rcf", "deltaPhase", "computedAccClass", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("VtSequenceResult"),
         {"recordKey", "sequenceResultId", "vtKey", "vtSerial", "vtModificationNum", "vtPriNoml", "vtSecNoml",
          "sequenceName", "deviceSerial", "deviceModel", "deviceSoftwareRev", "deviceCalDate", "userName",
          "startTime", "endTime", "sequenceReason", "testReason", "preTestNotes", "postTestNotes", "testLocation",
          "yrlTestSystemModel", "yrlTestSystemSerial", "yrlRefXfrmModel", "yrlRefXfrmSerial", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("VtTestResult"),
         {"recordKey", "vtSequenceResultKey", "testIndex", "testIteration", "testType", "probeSerial", "probeModel",
          "probeSoftwareRev", "probeCalDate", "accClassMultiplier", "nameplateRatioPrimary",
          "nameplateRatioSecondary", "passed", "testError", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("VtBurdenAndRatioMeasurement"),
         {"recordKey", "vtTestResultKey", "isComparator", "priVoltage", "secVoltage", "targetBurden",
          "measuredBurden", "yrlIsUsingMeasured", "rcf", "deltaPhase", "computedAccClass", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("EvseSequenceResult"),
         {"recordKey", "sequenceResultId", "evseChargerKey", "evseChargerSerial", "evseChargerModificationNum",
          "evsePortName", "sequenceName", "deviceSerial", "deviceModel", "deviceSoftwareRev", "deviceCalDate",
          "userName", "startTime", "endTime", "sequenceReason", "testReason", "preTestNotes", "postTestNotes",
          "testLocation", "gpsLatitude", "gpsLongitude", "insertedBy", "insertedDateTime", "dirty"}},
        {QStringLiteral("EvseTestResult"),
         {"recordKey", "evseSequenceResultKey", "testIndex", "testIteration", "testType", "simTestName",
          "simTargetCurrent", "simTargetVoltage", "simTargetSeconds", "simTargetEnergy", "seconds",
          "measuredEnergy", "evseEnergyReading", "pricePerKWh", "computedSalesAmount", "evseSalesAmount",
          "avgVoltage", "avgCurrent", "avgPower", "maxRatedVoltage", "maxRatedCurrent", "voltageMeasurements",
          "currentMeasurements", "powerMeasurements", "timeStamps", "vehicleVin", "vehicleYear", "vehicleMake",
          "vehicleModel", "vehicleModelTrim", "tolerance", "energyErr", "salesAmountErr", "passed", "testError",
          "insertedBy", "insertedDateTime", "dirty", "testStatus", "simIs800Vdc", "evseMaxCurrent", "evseMaxVoltage",
          "liveMaxCurrent", "liveMaxVoltage", "protocolUsed", "powerFactor"}},
        {QStringLiteral("Tag"),
         {"recordKey", "tagName", "insertedDateTime", "insertedBy", "dirty"}},
        {QStringLiteral("ItemTag"),
         {"recordKey", "tagName", "itemType", "itemId", "insertedDateTime", "insertedBy", "dirty"}},
        {QStringLiteral("User"),
         {"recordKey", "userName", "firstName", "lastName", "salt", "hashedPassword", "isAdmin", "insertedBy",
          "insertedDateTime", "dirty"}},
        {QStringLiteral("Version"),
         {"schemaVersion", "dbName"}},
    };
    // Apart from the first column, positions are not uniform and columns are better found by name.
    // Tag and ItemTag have insertedDateTime before insertedBy, the reverse of the other tables
    // that have both, and in TestSetup, CtTestResult and EvseTestResult dirty is followed by
    // further columns. Families of names have gaps too: WfgSetup, WfgTarget and MetrologyResult
    // have phaseVb and phaseVc but no phaseVa.
    return all;
}

// Each entry gives a table, a column and an SQL type. The same column also stands in that table's
// entry in tables(), behind dirty and in the order used here: for TestSetup that is
// xfrmTargetBurden, xfrmTargetSec, evseSimIs800Vdc. SQLite appends an added column at the end of
// its table, so this keeps the listed order equal to that of a table extended entry by entry. A
// column named only here would be unknown to columnName().
const QVector<DbCatalogue::AddedColumn>& DbCatalogue::addedColumns()
{
    // Settings and results that the pages show and that were lost on save.
    static const QVector<AddedColumn> added = {
        {QStringLiteral("TestSetup"), QStringLiteral("xfrmTargetBurden"), QStringLiteral("TEXT")},
        {QStringLiteral("TestSetup"), QStringLiteral("xfrmTargetSec"), QStringLiteral("REAL")},
        {QStringLiteral("TestSetup"), QStringLiteral("evseSimIs800Vdc"), QStringLiteral("INTEGER")},
        // Result values shown with a result: demagnetisation readings and the charging session.
        {QStringLiteral("CtTestResult"), QStringLiteral("measuredCurrent"), QStringLiteral("TEXT")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("testStatus"), QStringLiteral("TEXT")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("simIs800Vdc"), QStringLiteral("INTEGER")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("evseMaxCurrent"), QStringLiteral("REAL")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("evseMaxVoltage"), QStringLiteral("REAL")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("liveMaxCurrent"), QStringLiteral("REAL")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("liveMaxVoltage"), QStringLiteral("REAL")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("protocolUsed"), QStringLiteral("TEXT")},
        {QStringLiteral("EvseTestResult"), QStringLiteral("powerFactor"), QStringLiteral("REAL")},
    };
    // The type decides what a reader gets back. SQLite stores a number written to a TEXT column as
    // text, so measuredCurrent and xfrmTargetBurden read back as text, while a whole number
    // written to a REAL column reads back as floating point.
    return added;
}

// The order of columns within an index matters. SQLite can search an index by its leading columns
// and then read the next one in sorted order: with sequenceResultId before insertedDateTime, the
// revisions of one result lie together from oldest to newest, and the latest is found at the end
// of that run. With the time first, a search for one identifier could not narrow the rows this
// way. The Sequence entry puts deviceType in between, so its runs are per name and device type.
const QVector<DbCatalogue::AddedIndex>& DbCatalogue::addedIndexes()
{
    // The lambda runs once, on the first call, and turns the short pairs below into full entries,
    // so that an index name is derived in one place and never typed by hand.
    static const QVector<AddedIndex> added = [] {
        // (table, columns): a result's children by parent key, its revisions by
        // identifier, the results of one item by the item's identifier, and
        // the revisions of the items the station and charger lists join, a
        // charger's ports by its key, and the revisions of a sequence name
        // with its tests by the sequence's key.
        const QVector<QPair<QString, QStringList>> indexed = {
            {"EvseCharger", {"chargerSerial", "insertedDateTime"}},
            {"EvsePort", {"evseChargerKey"}},
            {"Sequence", {"sequenceName", "deviceType", "insertedDateTime"}},
            {"TestSetup", {"sequenceKey", "testIndex"}},
            {"MeterStation", {"meterStationId", "insertedDateTime"}},
            {"Site", {"siteName", "insertedDateTime"}},
            {"Meter", {"meterSerial", "insertedDateTime"}},
            {"MeterStationSequenceResult", {"sequenceResultId", "insertedDateTime"}},
            {"MeterStationSequenceResult", {"meterStationId"}},
            {"MeterSequenceResult", {"sequenceResultId", "insertedDateTime"}},
            {"MeterSequenceResult", {"meterSerial"}},
            {"MeterTestResult", {"meterSequenceResultKey"}},
            {"SiteScanTestResult", {"meterStationSequenceResultKey"}},
            {"SiteScanChanResult", {"siteScanTestResultKey"}},
            {"CtSequenceResult", {"sequenceResultId", "insertedDateTime"}},
            {"CtSequenceResult", {"ctSerial"}},
            {"CtTestResult", {"ctSequenceResultKey"}},
            {"CtBurdenAndRatioMeasurement", {"ctTestResultKey"}},
            {"VtSequenceResult", {"sequenceResultId", "insertedDateTime"}},
            {"VtSequenceResult", {"vtSerial"}},
            {"VtTestResult", {"vtSequenceResultKey"}},
            {"VtBurdenAndRatioMeasurement", {"vtTestResultKey"}},
            {"EvseSequenceResult", {"sequenceResultId", "insertedDateTime"}},
            {"EvseSequenceResult", {"evseChargerSerial"}},
            {"EvseTestResult", {"evseSequenceResultKey"}},
        };
        QVector<AddedIndex> indexes;
        // Only the first column goes into the name: Sequence with sequenceName, deviceType and
        // insertedDateTime becomes idx_Sequence_sequenceName. SQLite needs index names to be
        // unique in a database, so two entries of one table must begin with different columns, as
        // the two of MeterStationSequenceResult do with sequenceResultId and meterStationId.
        // Changing the later columns of an entry keeps its name, so the name alone does not show
        // which columns an existing index covers. first() requires at least one column.
        for (const auto& entry : indexed)
            indexes.append({QStringLiteral("idx_") + entry.first + QLatin1Char('_') + entry.second.first(), entry.first,
                            entry.second});
        return indexes;
    }();
    return added;
}

namespace {
// Names as SQL compares them: without regard to case.
struct Index
{
    // Lower-case table name to its entry. The pointers are borrowed from the list in tables() and
    // are not to be deleted.
    QHash<QString, const DbCatalogue::Table*> tables;
    // Lower-case table name to a second hash, which leads from the lower-case column name to the
    // spelling in the catalogue. Keeping columns per table matters because names such as recordKey
    // or dirty occur in many of them.
    QHash<QString, QHash<QString, QString>> columns;
};

// The hash is built from tables() when the first lookup needs it. C++ runs the initialiser of a
// local static once and makes other threads wait for it, and afterwards there are only reads.
const Index& index()
{
    static const Index built = [] {
        Index result;
        // The loop variable is a reference on purpose: its address is stored below, and a copy
        // would be gone after the pass.
        for (const DbCatalogue::Table& table : DbCatalogue::tables()) {
            // Both hashes use the same key, "meterstation" for MeterStation, and each lookup has
            // to lower its argument in the same way. Two tables differing only in case would
            // overwrite each other here, as they would clash in SQLite.
            const QString key = table.name.toLower();
            result.tables.insert(key, &table);
            // operator[] creates the empty inner hash on first access. The reference is used only
            // within this pass, before the next table is inserted into the outer hash, which may
            // move its contents.
            QHash<QString, QString>& columns = result.columns[key];
            for (const QString& column : table.columns)
                columns.insert(column.toLower(), column);
        }
        return result;
    }();
    return built;
}
}

// The entry of a table, or null when the name is not in the catalogue. The caller does not own it,
// and it stays valid for the life of the process.
const DbCatalogue::Table* DbCatalogue::table(const QString& name)
{
    // value() yields a default-constructed pointer for a missing key, which is null; an empty name
    // takes the same path.
    return index().tables.value(name.toLower());
}

// Translates a name in any letter case into the catalogue's spelling: "METERSTATION" gives
// "MeterStation". An unknown name gives a null QString, so a caller must test the result before
// putting it into an SQL text.
QString DbCatalogue::tableName(const QString& name)
{
    const Table* found = table(name);
    return found ? found->name : QString();
}

// The counterpart of tableName() for a column, valid only within the given table: ("meter",
// "METERSERIAL") gives "meterSerial", while ("Site", "meterSerial") gives a null QString. The text
// returned comes from the catalogue and never from the argument. An unknown table and an unknown
// column give the same result; a caller that has to tell them apart asks table() first.
QString DbCatalogue::columnName(const QString& tableName, const QString& column)
{
    const Index& names = index();
    // The iterator reaches the inner hash in place. Its name hides the member function table() for
    // the rest of this method.
    const auto table = names.columns.constFind(tableName.toLower());
    // The end iterator must not be dereferenced, so an unknown table has to leave here.
    if (table == names.columns.constEnd())
        return QString();
    // A column missing from the table falls back to a null QString, the default of value().
    return table->value(column.toLower());
}

// Tells whether the rows of a table have a recordKey of their own: true for "ct", false for
// "CtRatio", whose first column is ctKey, and false for a name that is not in the catalogue. A
// false result therefore does not prove that the table exists.
bool DbCatalogue::isKeyed(const QString& tableName)
{
    const Table* found = table(tableName);
    // The order of the tests matters: the null check protects the access to columns, and the empty
    // check protects first(), which must not be called on an empty list. The last comparison does
    // regard case, so an entry has to spell recordKey exactly so and in first place; further down
    // the list it would not count.
    return found && !found->columns.isEmpty() && found->columns.first() == QLatin1String("recordKey");
}
