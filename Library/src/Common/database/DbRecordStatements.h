#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/structs/db/KeyValues.h"

#include <QString>
#include <QVector>

class I_DbMiniRecord;
class I_DbRecord;

// The row statements of every writer. Stored rows are never changed: a save
// inserts, a deletion inserts a dirty copy. Each keyed insert carries the key
// guard, so a key is stored at most once; what happens when it is stored
// already depends on the statement:
//   insert()             the same row (and the same child rows) stored before
//                        is success with nothing written; a different one
//                        fails the call with 1019 "recordKey <key> already
//                        exists in <table>".
//   insertUnlessStored() the stored row stands, whatever it holds: embedded
//                        records that a row refers to (a station's site).
// Every value is bound; names come from the schema catalogue only.
class DbRecordStatements
{
public:
    // Rows of one table that belong to a keyed row through `parentColumn`.
    struct Children
    {
        QString table;
        QString parentColumn;
        QVector<KeyValues> rows;
    };

    // The record's row. An empty insertedBy becomes the user name of the
    // handles, an unset insertedDateTime a fresh row stamp; the record itself
    // is not changed and its key is stored as it is. Given `children`, a
    // stored row counts as the same only with exactly these child rows.
    static SqlQuery insert(const I_DbRecord& record, const QVector<Children>& children = {});
    static SqlQuery insertUnlessStored(const I_DbRecord& record);
    // The record's own row under a fresh key, by the current user, stamped
    // now, dirty; child rows and embedded records are not copied.
    static SqlQuery markDirty(const I_DbRecord& record);

    // A keyless child row, written only while its parent's key is not stored.
    // It goes before the parent's insert, so a parent stored before never
    // gets a second set of child rows.
    static SqlQuery insertChild(const I_DbMiniRecord& child, const I_DbRecord& parent);

    // The child rows and then the parent, which counts as the same only with
    // the same child rows.
    template<typename Child>
    static QVector<SqlQuery> insertWithChildren(const I_DbRecord& parent, const QVector<Child>& children,
                                                const QString& parentColumn)
    {
        Children stored{Child().getTableName(), parentColumn, {}};
        QVector<SqlQuery> queries;
        for (const Child& child : children) {
            queries << insertChild(child, parent);
            stored.rows << child.toKeyValues();
        }
        queries << insert(parent, {stored});
        return queries;
    }

    // The columns the record states itself: its row without the metadata
    // that the insert fills in.
    static KeyValues offeredRow(const I_DbRecord& record);
};
