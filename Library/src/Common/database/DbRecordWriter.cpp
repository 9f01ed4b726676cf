/*
 * Saves new meters, CTs and VTs and marks records dirty. The saveNew() overloads differ only in
 * serial field and wording; saveNewOnes() checks the whole list and collects the statements before
 * run() passes them to the session in one call. inOneTransaction() serves the save() template,
 * which runs its statements one by one.
 */
#include "DbRecordWriter.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbSession.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/Vt.h"

#include <QDebug>

// Records without a serial or key are skipped, as are those stored with equal content. A stored
// row that differs, or an invalid record, ends the call before anything is written. Of meters with
// key 0, key 5 (stored, equal) and key 6 (new and valid), only 6 is written.
template<typename Record>
ErrorCodeString DbRecordWriter::saveNewOnes(const QVector<Record>& records, QString Record::*serialOf,
                                            const StoredRow<Record>& storedOf,
                                            const NewOnlyWording& wording)
{
    QVector<SqlQuery> queries;
    for (const Record& record : records) {
        const QString& serial = record.*serialOf;
        if (serial.isEmpty() || record.recordKey == 0)
            continue;
        const Record stored = storedOf(record.recordKey);
        if (stored.recordKey != 0) {
            if (stored == record)
                continue;
            return logged(ErrorCodeString(ERR_INTERNAL, wording.prefix + serial + wording.exists));
        }
        const ErrorCodeString valid = record.isValid(true);
        if (valid.errorCode != 0)
            return logged(ErrorCodeString(ERR_INTERNAL, wording.prefix + serial + QStringLiteral(" : ") + valid.errorString));
        // Only collected here, so an error in a later record still leaves the database untouched.
        queries << trees.rows(record);
    }
    // Also reached with an empty vector. This result is returned without a log line.
    if (queries.isEmpty())
        return ErrorCodeString(ERR_DB_EMPTY_QUERY, wording.nothingNew);
    return logged(run(queries));
}

ErrorCodeString DbRecordWriter::saveNew(const QVector<Meter>& meters, const StoredRow<Meter>& stored)
{
    return saveNewOnes(meters, &Meter::meterSerial, stored,
                       {QStringLiteral("Meter SN "), QStringLiteral(" : Meter with the same recordKey exists"),
                        QStringLiteral("No new Meters to save")});
}

ErrorCodeString DbRecordWriter::saveNew(const QVector<Ct>& cts, const StoredRow<Ct>& stored)
{
    return saveNewOnes(cts, &Ct::ctSerial, stored,
                       {QStringLiteral("CT Serial "), QStringLiteral(" : Ct with the same recordKey exists"),
                        QStringLiteral("No new Cts to save")});
}

ErrorCodeString DbRecordWriter::saveNew(const QVector<Vt>& vts, const StoredRow<Vt>& stored)
{
    return saveNewOnes(vts, &Vt::vtSerial, stored,
                       {QStringLiteral("VT Serial "), QStringLiteral(" : Vt with the same recordKey exists"),
                        QStringLiteral("No new Vts to save")});
}

ErrorCodeString DbRecordWriter::markDirty(const I_DbRecord& record)
{
    // Key 0 stands for "no stored row", so there is nothing to mark.
    if (record.recordKey == 0)
        return ErrorCodeString(ERR_DB_UNKNOWN_KEY, QStringLiteral("recordKey must not be 0"));
    return run({DbRecordStatements::markDirty(record)});
}

ErrorCodeString DbRecordWriter::run(const QVector<SqlQuery>& queries)
{
    return db.querySqlite3(queries);
}

ErrorCodeString DbRecordWriter::inOneTransaction(
    const std::function<ErrorCodeString(const DbConnection::InTransaction&)>& work)
{
    return db.connection().transaction(work);
}

// Hands its argument back so that it can wrap a return value; a success logs nothing.
ErrorCodeString DbRecordWriter::logged(const ErrorCodeString& result) const
{
    if (result.errorCode != 0)
        qWarning().noquote() << DbOperationName::shown(operation).constData() << result.toString();
    return result;
}
