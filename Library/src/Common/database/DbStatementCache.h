#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// The compiled statements of one connection, kept by SQL text so that a text
// that runs again (a reader's query, a table's insert) is compiled once and
// only rebound. A text of several statements is compiled statement by
// statement as it runs, since a later statement may name a table that an
// earlier one creates. The least recently used texts are finalised beyond
// the capacity; very long texts (scripts that run once) are not kept.
class DbStatementCache
{
public:
    struct Statement
    {
        sqlite3_stmt* handle = nullptr;
        // The result column names, decoded once and again after SQLite
        // compiled the statement anew for a changed schema.
        QVector<QString> columns;
        // Column indexes in the order of their names, each name once (its
        // last column, as a row keeps it): rows are built in key order.
        QVector<int> keyOrder;
        int recompiled = 0;

        void refreshColumns();
    };

    explicit DbStatementCache(int capacity = 160);
    ~DbStatementCache();
    DbStatementCache(const DbStatementCache&) = delete;
    DbStatementCache& operator=(const DbStatementCache&) = delete;

    // Runs `step` on each statement of `text` in order, compiling the ones
    // not compiled yet; stops at the first error (a compile error of a later
    // statement comes after the earlier ones ran). `step` gets a statement
    // that is reset and unbound, and must leave it so.
    template<typename Step>
    ErrorCodeString forEach(sqlite3* connection, const QString& text, Step step);

    // The text has run before and each of its statements is a query that
    // only reads (a SELECT): running it again changes nothing.
    bool onlyReads(const QString& text) const;

    // Finalises every statement; the connection can then be closed.
    void clear();
    // Statements compiled on this connection so far.
    qint64 prepares() const { return compiled; }

private:
    struct Entry
    {
        QByteArray utf8;
        QVector<Statement> statements;
        int nextByte = 0; // where the first statement not compiled yet starts
        bool complete = false;
        quint64 lastUse = 0;
    };

    // Statement `index` of the entry, compiling it when needed; nullptr handle
    // with no error when the text has no further statement.
    // Statement `index` of the entry, compiling it when needed; nullptr when
    // the text has no further statement. Valid until the next call.
    ErrorCodeString statementAt(sqlite3* connection, Entry& entry, int index, Statement*& statement);
    void evictBeyondCapacity(const QString& keep);
    static void finalize(Entry& entry);

    // Longer texts are scripts that run once.
    static constexpr int longestKept = 16384;

    QHash<QString, Entry> entries;
    int capacity;
    quint64 uses = 0;
    qint64 compiled = 0;
};

template<typename Step>
ErrorCodeString DbStatementCache::forEach(sqlite3* connection, const QString& text, Step step)
{
    auto found = entries.find(text);
    if (found == entries.end()) {
        Entry entry;
        entry.utf8 = text.toUtf8();
        found = entries.insert(text, entry);
        evictBeyondCapacity(text);
        found = entries.find(text);
    }
    found->lastUse = ++uses;
    ErrorCodeString result;
    for (int index = 0; result.errorCode == 0; ++index) {
        Statement* statement = nullptr;
        // `found` stays valid: nothing is inserted while the text runs.
        result = statementAt(connection, *found, index, statement);
        if (result.errorCode != 0 || statement == nullptr)
            break;
        result = step(*statement);
    }
    if (found->utf8.size() > longestKept) {
        finalize(*found);
        entries.erase(found);
    }
    return result;
}
