#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QVector>

class DbSession;

// Hard deletes by record key, each one transaction: the row, its child rows,
// and the linked rows that only the deleted row used. The contracts are the
// handle's (deleteSequence ... deleteItemTag).
class DbKeyDeletes
{
public:
    // `operation`: the signature that a failure is logged under.
    DbKeyDeletes(DbSession& db, const char* operation) : db(db), operation(operation) {}

    ErrorCodeString sequence(qint64 key);
    ErrorCodeString meterStation(qint64 key);
    ErrorCodeString evseCharger(qint64 key);
    ErrorCodeString meter(qint64 key);
    ErrorCodeString ct(qint64 key);
    ErrorCodeString vt(qint64 key);
    ErrorCodeString locationCodeLibrary(qint64 key);
    ErrorCodeString meterLibrary(qint64 key);
    ErrorCodeString ctLibrary(qint64 key);
    ErrorCodeString vtLibrary(qint64 key);
    ErrorCodeString evseLibrary(qint64 key);
    ErrorCodeString companyVehicleLibrary(qint64 key);
    ErrorCodeString synthWaveform(qint64 key);
    ErrorCodeString tag(qint64 key);
    ErrorCodeString itemTag(qint64 key);

private:
    ErrorCodeString run(const QVector<SqlQuery>& queries);

    DbSession& db;
    const char* operation;
};
