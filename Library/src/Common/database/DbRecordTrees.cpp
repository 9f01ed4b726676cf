/*
 * Lists the inserts that store a record along with the rows that belong to it; the caller runs
 * them in list order. Each overload chooses how a row treats a stored key: the record's own rows
 * must match, while a site is left as it stands. The station overload also asks `equipment` which
 * items are stored and leaves those out. The result overloads share resultRows(), where a visitor
 * adds a statement for each row that ResultTree::walk hands to it.
 */
#include "DbRecordTrees.h"

#include "Common/database/stations/DbEquipmentReader.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/VtLibrary.h"
#include "Common/structs/db/results/tree/ResultTree.h"

namespace {
// The walk's visitor that writes each row of a result tree.
class ResultTreeInserts
{
public:
    explicit ResultTreeInserts(QVector<SqlQuery>& queries) : queries(queries) {}

    // A run without results gets no row and answers false; any other run is added and answers
    // true.
    template<typename Parent, typename Run>
    bool part(const Parent&, const Run& run, int, const char*)
    {
        if (run.results.isEmpty())
            return false;
        queries << DbRecordStatements::insert(run);
        return true;
    }
    template<typename Parent, typename Child, typename ParentKey>
    void owned(const Parent&, const Child& child, ParentKey, const char*)
    {
        queries << DbRecordStatements::insert(child);
    }
    // Embedded rows go through insert() as well, so one whose key is stored with other content is
    // a conflict, unlike the sites further down.
    template<typename Parent>
    void embedded(const Parent&, const I_DbRecord& row, const char*)
    {
        queries << DbRecordStatements::insert(row);
    }

private:
    // The caller's own list, so the rows land behind the statements already in it.
    QVector<SqlQuery>& queries;
};
}

// Record types without an overload of their own end up here. A type that gains child rows needs
// its own overload, or they would be left out without an error.
QVector<SqlQuery> DbRecordTrees::rows(const I_DbRecord& record)
{
    return {DbRecordStatements::insert(record)};
}

QVector<SqlQuery> DbRecordTrees::rows(const Sequence& sequence)
{
    // Setups have keys of their own, so they can follow the sequence and need no insertChild().
    // offeredRow() leaves out metadata that a setup does not state, which would otherwise never
    // match.
    DbRecordStatements::Children setups{QStringLiteral("TestSetup"), QStringLiteral("sequenceKey"), {}};
    for (const TestSetup& setup : sequence.setups)
        setups.rows << DbRecordStatements::offeredRow(setup);
    // If the key is stored with two setups and three are offered, the count differs and the save
    // is a conflict; the third is not added to the stored sequence.
    QVector<SqlQuery> queries{DbRecordStatements::insert(sequence, {setups})};
    for (const TestSetup& setup : sequence.setups) {
        queries << DbRecordStatements::insert(setup);
        // Only a meter test on the free load point "ADV" has a generator setup of its own.
        if (setup.isMeterTest() && setup.wfgSetup.recordKey != 0 && setup.wfgSetupName == QLatin1String("ADV"))
            queries << DbRecordStatements::insert(setup.wfgSetup);
    }
    return queries;
}

QVector<SqlQuery> DbRecordTrees::rows(const Ct& ct)
{
    // The column name serves only the comparison with stored rows. The link that gets written
    // comes from each ratio row itself, so the rows must already carry this CT's key. The same
    // holds for the other parents below.
    return DbRecordStatements::insertWithChildren(ct, ct.ctRatios, QStringLiteral("ctKey"));
}

QVector<SqlQuery> DbRecordTrees::rows(const Vt& vt)
{
    return DbRecordStatements::insertWithChildren(vt, vt.vtRatios, QStringLiteral("vtKey"));
}

QVector<SqlQuery> DbRecordTrees::rows(const CtLibrary& library)
{
    return DbRecordStatements::insertWithChildren(library, library.ctRatios, QStringLiteral("ctLibraryKey"));
}

QVector<SqlQuery> DbRecordTrees::rows(const VtLibrary& library)
{
    return DbRecordStatements::insertWithChildren(library, library.vtRatios, QStringLiteral("vtLibraryKey"));
}

QVector<SqlQuery> DbRecordTrees::rows(const EvseChargerLibrary& library)
{
    return DbRecordStatements::insertWithChildren(library, library.ports, QStringLiteral("evseChargerLibraryKey"));
}

QVector<SqlQuery> DbRecordTrees::rows(const EvseCharger& charger)
{
    QVector<SqlQuery> queries =
        DbRecordStatements::insertWithChildren(charger, charger.ports, QStringLiteral("evseChargerKey"));
    // Key 0 means the charger has no site, so no site row is written.
    if (charger.site.recordKey != 0)
        queries << DbRecordStatements::insertUnlessStored(charger.site);
    return queries;
}

QVector<SqlQuery> DbRecordTrees::rows(const MeterStation& station)
{
    QVector<SqlQuery> queries{DbRecordStatements::insert(station), DbRecordStatements::insertUnlessStored(station.site)};
    // An answer with key 0 means that no such row is stored. A meter found here is left out
    // entirely, and its content is not compared.
    if (equipment.get<Meter>(station.meter.recordKey, false).recordKey == 0)
        queries << DbRecordStatements::insert(station.meter);
    // Slot A is the station's own CT even without a serial; B and C only with one.
    for (int slot = 0; slot < 3; ++slot) {
        const Ct& ct = station.ct[slot];
        // The serial is tested before the lookup, so an empty slot B or C costs no read. For a CT
        // not yet stored, rows(ct) adds its ratio rows and then the CT.
        if ((slot == 0 || !ct.ctSerial.isEmpty()) && equipment.get<Ct>(ct.recordKey, false).recordKey == 0)
            queries << rows(ct);
    }
    for (int slot = 0; slot < 3; ++slot) {
        const Vt& vt = station.vt[slot];
        // Slot 0 has no exception here: with serials "", "V2" and "", only slot 1 is looked up.
        if (!vt.vtSerial.isEmpty() && equipment.get<Vt>(vt.recordKey, false).recordKey == 0)
            queries << rows(vt);
    }
    return queries;
}

// The top row comes first, then the walk adds the rest to the same list.
template<typename Result>
QVector<SqlQuery> DbRecordTrees::resultRows(const Result& result)
{
    QVector<SqlQuery> queries{DbRecordStatements::insert(result)};
    ResultTreeInserts inserts(queries);
    ResultTree::walk(result, inserts);
    return queries;
}

// This overload and the four after it only forward. Without them these types would fall to the
// I_DbRecord overload, which stores the top row alone.
QVector<SqlQuery> DbRecordTrees::rows(const MeterStationSequenceResult& result)
{
    return resultRows(result);
}

QVector<SqlQuery> DbRecordTrees::rows(const MeterSequenceResult& result)
{
    return resultRows(result);
}

QVector<SqlQuery> DbRecordTrees::rows(const CtSequenceResult& result)
{
    return resultRows(result);
}

QVector<SqlQuery> DbRecordTrees::rows(const VtSequenceResult& result)
{
    return resultRows(result);
}

QVector<SqlQuery> DbRecordTrees::rows(const EvseSequenceResult& result)
{
    return resultRows(result);
}
