/*
 * Finishes what the save templates start: it sends the statements to the handle and reports
 * failures under the operation's name.
 */
#include "DbRecordWriter.h"

#include "Common/drivers/DatabaseHandle.h"
#include "Common/drivers/DbRecordStatements.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QDebug>

ErrorCodeString DbRecordWriter::markDirty(const I_DbRecord& record)
{
    if (record.recordKey == 0)
        return ErrorCodeString(ERR_DB_UNKNOWN_KEY, QStringLiteral("recordKey must not be 0"));
    return run({DbRecordStatements::markDirty(record)});
}

ErrorCodeString DbRecordWriter::run(const QVector<SqlQuery>& queries)
{
    // All statements go in one call; splitting them would lose the all-or-nothing result.
    return db.querySqlite3(queries);
}

// Hands the result back unchanged, so save can log and return in one expression.
ErrorCodeString DbRecordWriter::logged(const ErrorCodeString& result) const
{
    if (result.errorCode != 0)
        qWarning().noquote() << operation << result.toString();
    return result;
}
