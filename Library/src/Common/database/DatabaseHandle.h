#pragma once

#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/stations/DbEquipmentReader.h"
#include "Common/database/administration/AdministrationStore.h"
#include "Common/database/libraries/LibraryStore.h"
#include "Common/database/results/ResultStore.h"
#include "Common/database/sequences/SequenceStore.h"
#include "Common/database/stations/StationStore.h"
#include "Common/database/tags/TagStore.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Access to one SQLite file of the shared schema. Cheap to construct: nothing
// is opened until the first query. Every handle of the process shares one
// lock (DbConnection), under which each SQL text runs as a transaction of its
// own, so a record written with its child rows is atomic against every other
// database use of the process. A handle is used by one thread at a time;
// threads use handles of their own on the same file.
//
// The operations are those of the stores, by role: stations and equipment,
// libraries, sequences, results, tags, administration; each store's readers and
// writers live in the sub-folder of its name. A store that needs a sibling
// is handed it here.
//
// Errors are returned, never thrown: ERR_DB_MODIFIER + SQLite's result code
// with SQLite's message for a failed statement. An operation that logs a
// failure logs it under its signature as a member of DatabaseHandle.
//
// ---------------------------------------------------------------- record readers
// Readers report no error: a failed query is logged as a warning under
// the operation's signature with the error's text form, and the caller
// gets the default record (recordKey 0, never a stored key) or an empty
// list, as for an item that is not there. Identifying texts match exactly,
// letter case included. The current row of an item is its newest row by
// insertedDateTime (the greater recordKey among rows of the same time),
// and none when that row is dirty.
//
// ---------------------------------------------------------------- record writing
// Saves never change a stored row: a new state of an item is a new row
// under a new key, a deletion a dirty copy (markRecordAsDirty), and the
// newest row of an item is its current state. A row's empty insertedBy
// becomes the user name of the handles and its unset insertedDateTime a
// fresh RowTimestamp; the record passed in is not changed.
//
// A key that is stored already: saving the same record again (the same
// row, and the same child rows or test setups) succeeds and writes
// nothing; a different record under that key is refused with
// 1019 "recordKey <key> already exists in <table>" and nothing of the
// call is written. Records that a station or charger merely refers to
// (site, meter, CTs, VTs) are written only when their key is new.
//
// Each save checks every record with the key check first, runs all its
// statements as one transaction, and logs a failure as a warning under its
// own signature. A vector save stops at the first invalid element and then
// writes nothing; an empty vector gives 1111 "Empty SQL string".
class DatabaseHandle : public DbScripts,
                       public DbSession,
                       public StationStore,
                       public LibraryStore,
                       public SequenceStore,
                       public ResultStore,
                       public TagStore,
                       public AdministrationStore
{
public:
    // The path goes through RootPath, so "/home/root/Kevaru/Kevaru.db" names
    // the file under the scratch root in a simulation.
    explicit DatabaseHandle(const QString& path, bool readOnly = false);

private:
    // The stores keep a reference to it; it is built last, and used by no
    // store before the handle is whole.
    // The stored equipment a record tree names (a station's meter, CTs and VTs).
    DbEquipmentReader treeReads;
    DbRecordTrees trees;
};
