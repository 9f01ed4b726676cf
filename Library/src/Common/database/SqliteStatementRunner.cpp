#include "SqliteStatementRunner.h"

#include "Common/database/DbStatementCache.h"
#include "Common/structs/db/RowConvert.h"
#include "Common/structs/jsonable/NumberText.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
ErrorCodeString statementError(const QString& message)
{
    return ErrorCodeString(ERR_DB_STATEMENT, message);
}

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (static_cast<QMetaType::Type>(value.type())) {
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    default: {
        // Text in the stored form of its column; an empty value is an empty
        // text, never NULL.
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        return;
    }
    }
}

// The UTF-8 of a row's texts, made once for every statement of a query in
// one buffer that outlives their steps, so that SQLite reads each text where
// it is (SQLITE_STATIC) instead of copying it. An empty text stays an empty
// text, never NULL.
class RowTextBytes
{
public:
    explicit RowTextBytes(const KeyValues& row)
    {
        // A UTF-16 unit takes at most three bytes (a pair of them four).
        int most = 0;
        for (const QString& text : row)
            most += 3 * text.size();
        bytes.resize(most);
        offsets.reserve(row.size() + 1);
        offsets.append(0);
        char* out = bytes.data();
        for (const QString& text : row) {
            out = utf8(text, out);
            offsets.append(int(out - bytes.data()));
        }
    }

    int size() const { return offsets.size() - 1; }

    void bind(sqlite3_stmt* statement, int index, int text) const
    {
        const int begin = offsets.at(text);
        sqlite3_bind_text(statement, index, bytes.constData() + begin, offsets.at(text + 1) - begin, SQLITE_STATIC);
    }

private:
    // Row texts are mostly digits: those are copied byte by byte, the rest
    // of a text from its first other character on is Qt's UTF-8.
    static char* utf8(const QString& text, char* out)
    {
        const ushort* units = text.utf16();
        const int size = text.size();
        int i = 0;
        for (; i < size && units[i] < 0x80; ++i)
            *out++ = char(units[i]);
        if (i == size)
            return out;
        const QByteArray rest = QStringView(text).mid(i).toUtf8();
        memcpy(out, rest.constData(), size_t(rest.size()));
        return out + rest.size();
    }

    QVarLengthArray<char, 4096> bytes;
    QVarLengthArray<int, 64> offsets;
};

// Binds every parameter of one statement; `nextPositional` walks the "?"
// values (the row's texts, then `values`) over all statements of the text.
ErrorCodeString bindAll(sqlite3_stmt* statement, const SqlQuery& query, const RowTextBytes& rowTexts,
                        int& nextPositional)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int index = 1; index <= count; ++index) {
        const char* name = sqlite3_bind_parameter_name(statement, index);
        if (name == nullptr) {
            const int value = nextPositional++;
            if (value < rowTexts.size())
                rowTexts.bind(statement, index, value);
            else if (value - rowTexts.size() < query.values.size())
                bindValue(statement, index, query.values.at(value - rowTexts.size()));
            else
                return statementError(QStringLiteral("Fewer values than parameters"));
            continue;
        }
        const QString key = QString::fromUtf8(name + 1);
        if (name[0] == '?' || !query.namedValues.contains(key))
            return statementError(QStringLiteral("No value for parameter ") + QString::fromUtf8(name));
        bindValue(statement, index, query.namedValues.value(key));
    }
    return ErrorCodeString();
}

QString latinText(const char* text, const char* end)
{
    return QString::fromLatin1(text, int(end - text));
}

// SQLite writes a REAL with 15 significant digits ("%!.15g": 120.0, 0.1,
// 1.0e+20): where that text reads back as another double, the shortest exact
// text takes its place. Within 1e-4 <= |x| < 1e15 both forms are plain
// decimals, and the text is made here without SQLite's formatter: a whole
// number as its digits and ".0"; any other number as its shortest exact text.
// A number has at most one decimal of 15 or fewer significant digits that
// reads back as it, so where SQLite's text is exact it is the shortest one.
QString realText(sqlite3_stmt* statement, int column)
{
    const double number = sqlite3_column_double(statement, column);
    const double size = std::fabs(number);
    // A sign, 17 digits, a point and four zeros at most.
    char buffer[32];
    char* const last = buffer + sizeof(buffer);
    if (number == std::trunc(number) && size < 1e15 && !(number == 0 && std::signbit(number))) {
        char* end = std::to_chars(buffer, last - 2, qint64(number)).ptr;
        *end++ = '.';
        *end++ = '0';
        return latinText(buffer, end);
    }
    if (size >= 1e-4 && size < 1e15) {
        const std::to_chars_result shortest = std::to_chars(buffer, last, number, std::chars_format::fixed);
        if (shortest.ec == std::errc())
            return latinText(buffer, shortest.ptr);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    double read = 0;
    if (!NumberText::number(text, bytes, read))
        read = QByteArray::fromRawData(text, bytes).toDouble();
    return read == number ? QString::fromUtf8(text, bytes) : toQString(number);
}

// The text of one column as SQLite gives it (an integer in plain decimal),
// a REAL as above; NULL is the null text.
QString columnText(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        char buffer[24];
        return latinText(buffer, std::to_chars(buffer, buffer + sizeof(buffer), sqlite3_column_int64(statement, column)).ptr);
    }
    case SQLITE_FLOAT:
        return realText(statement, column);
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
    }
    }
}

KeyValues rowOf(const DbStatementCache::Statement& compiled)
{
    KeyValues row;
    // In key order, each one placed at the end without a search.
    for (const int column : compiled.keyOrder)
        row.insert(row.constEnd(), compiled.columns.at(column), columnText(compiled.handle, column));
    return row;
}

// Steps one bound statement to its end and leaves it reset and unbound.
ErrorCodeString stepToEnd(sqlite3* connection, sqlite3_stmt* statement, DbStatementCache::Statement& compiled,
                          KeyValueArray* rows)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // A changed schema (a column added) compiles the statement anew, with
        // the columns the table has now.
        if (sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) != compiled.recompiled)
            compiled.refreshColumns();
        if (rows)
            rows->append(rowOf(compiled));
    }
    const ErrorCodeString result = rc == SQLITE_DONE ? ErrorCodeString() : SqliteStatementRunner::lastError(connection, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}
}

ErrorCodeString SqliteStatementRunner::run(sqlite3* connection, DbStatementCache& cache, const SqlQuery& query,
                                           KeyValueArray* rows)
{
    if (!query.isRunnable())
        return query.error;
    const RowTextBytes rowTexts(query.rowTexts);
    int nextPositional = 0;
    const ErrorCodeString ran = cache.forEach(connection, query.text, [&](DbStatementCache::Statement& compiled) {
        sqlite3_stmt* statement = compiled.handle;
        // Counters per run, for whoever traces the connection.
        sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        const ErrorCodeString bound = bindAll(statement, query, rowTexts, nextPositional);
        if (bound.errorCode != 0) {
            sqlite3_clear_bindings(statement);
            return bound;
        }
        return stepToEnd(connection, statement, compiled, rows);
    });
    if (ran.errorCode != 0)
        return ran;
    if (nextPositional != rowTexts.size() + query.values.size())
        return statementError(QStringLiteral("More values than parameters"));
    return ErrorCodeString();
}

ErrorCodeString SqliteStatementRunner::exec(sqlite3* connection, const char* text)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(connection, text, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return ErrorCodeString();
    const ErrorCodeString error(ERR_DB_MODIFIER + (rc & 0xff),
                                message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_free(message);
    return error;
}

ErrorCodeString SqliteStatementRunner::lastError(sqlite3* connection, int resultCode)
{
    return ErrorCodeString(ERR_DB_MODIFIER + (resultCode & 0xff), QString::fromUtf8(sqlite3_errmsg(connection)));
}
