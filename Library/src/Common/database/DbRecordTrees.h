#pragma once

#include "Common/database/SqlQuery.h"

#include <QVector>

class Ct;
class CtLibrary;
class CtSequenceResult;
class DbEquipmentReader;
class EvseCharger;
class EvseChargerLibrary;
class EvseSequenceResult;
class I_DbRecord;
class MeterSequenceResult;
class MeterStation;
class MeterStationSequenceResult;
class Sequence;
class Vt;
class VtLibrary;
class VtSequenceResult;

// The statements that store one record with everything saved along with it,
// in the order they run. Keyed rows follow the rules of DbRecordStatements:
// a record's own rows, stored once already, must be the same rows again; the
// records a row merely refers to (a station's site and equipment, a charger's
// site) are written only when their key is not stored yet.
class DbRecordTrees
{
public:
    // `equipment` tells which of a station's items are stored already.
    explicit DbRecordTrees(DbEquipmentReader& equipment) : equipment(equipment) {}

    // A record of a table without child rows.
    static QVector<SqlQuery> rows(const I_DbRecord& record);
    // The sequence row, then each test setup in order with the generator
    // setup of a meter test on "ADV" that has a key; the sequence counts as
    // stored already only with exactly these setups.
    static QVector<SqlQuery> rows(const Sequence& sequence);
    // Parents with their keyless child rows (ratio rows, ports).
    static QVector<SqlQuery> rows(const Ct& ct);
    static QVector<SqlQuery> rows(const Vt& vt);
    static QVector<SqlQuery> rows(const CtLibrary& library);
    static QVector<SqlQuery> rows(const VtLibrary& library);
    static QVector<SqlQuery> rows(const EvseChargerLibrary& library);
    // The charger with its ports, then its site when the site has a key.
    static QVector<SqlQuery> rows(const EvseCharger& charger);
    // The station, its site, and the meter, CT slot A, CT slots B and C and
    // VT slots with a serial, each only when no row has its key: read here,
    // before the statements run.
    QVector<SqlQuery> rows(const MeterStation& station);
    // A result tree, parent before children. Keys and links are the records'
    // own: nothing here assigns a key. A station result stores only the
    // meter, CT and VT runs that hold at least one test.
    static QVector<SqlQuery> rows(const MeterStationSequenceResult& result);
    static QVector<SqlQuery> rows(const MeterSequenceResult& result);
    static QVector<SqlQuery> rows(const CtSequenceResult& result);
    static QVector<SqlQuery> rows(const VtSequenceResult& result);
    static QVector<SqlQuery> rows(const EvseSequenceResult& result);

private:
    template<typename Result>
    static QVector<SqlQuery> resultRows(const Result& result);

    DbEquipmentReader& equipment;
};
