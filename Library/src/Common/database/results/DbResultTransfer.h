#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVector>

class Ct;
class CtSequenceResult;
class DbRecordTrees;
class DbSession;
class ResultStore;
class EvseCharger;
class EvseSequenceResult;
class I_DbRecord;
class Meter;
class MeterSequenceResult;
class MeterStation;
class MeterStationSequenceResult;
class Vt;
class VtSequenceResult;

// Moves the results of an item to a new revision of it stored under a new
// identity (station id, serial): the previous item and the top rows of its
// current results get deletion rows, the new item is stored, and the results
// are copied under new keys naming it. The old rows stay, still read by key.
// All of it is one transaction.
//
// An item the new revision still carries under the same identifying text (the
// previous station's meter kept by the new station, or the item itself when
// its identity did not change) gets no deletion row: it is not deleted.
class DbResultTransfer
{
public:
    using Query = QVector<SqlQuery>;

    DbResultTransfer(DbSession& db, ResultStore& results, DbRecordTrees& trees);

    // The key check of the previous, then the new item, then of every result
    // found; the first failure is returned and nothing is written.
    ErrorCodeString transfer(const MeterStation& previous, const MeterStation& next);
    ErrorCodeString transfer(const Meter& previous, const Meter& next);
    ErrorCodeString transfer(const Ct& previous, const Ct& next);
    ErrorCodeString transfer(const Vt& previous, const Vt& next);
    ErrorCodeString transfer(const EvseCharger& previous, const EvseCharger& next);

    // The inserts of the moved copies.
    static Query genTransferResultsFromOldMeterStationToNewMeterStationQuery(
        const QVector<MeterStationSequenceResult>& results, const MeterStation& next);
    static Query genTransferResultsFromOldMeterToNewMeterQuery(const QVector<MeterSequenceResult>& results,
                                                               const Meter& next);
    static Query genTransferResultsFromOldCtToNewCtQuery(const QVector<CtSequenceResult>& results, const Ct& next);
    static Query genTransferResultsFromOldVtToNewVtQuery(const QVector<VtSequenceResult>& results, const Vt& next);
    static Query genTransferResultsFromOldChargerToNewChargerQuery(const QVector<EvseSequenceResult>& results,
                                                                   const EvseCharger& previous,
                                                                   const EvseCharger& next);

private:
    // Checks both items, finds the previous item's results by its identity
    // and checks them, then runs the deletion rows, the new item and the
    // inserts that `copies` builds of the moved results as one call.
    template<typename Item, typename Result, typename Copies>
    ErrorCodeString moveFound(const Item& previous, const Item& next, QString Item::*identity,
                              QVector<Result> (ResultStore::*search)(const QString&), const Copies& copies);
    static ErrorCodeString firstInvalid(const QVector<const I_DbRecord*>& records);
    // The deletion rows of the previous station's equipment that the new one
    // no longer carries.
    static Query equipmentLeft(const MeterStation& previous, const MeterStation& next);

    DbSession& db;
    ResultStore& store;
    DbRecordTrees& trees;
};
