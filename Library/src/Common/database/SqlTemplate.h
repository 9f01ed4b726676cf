#pragma once

#include "Common/database/SqlQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A stored SQL template ("${TABLE_NAME}", "'${SEARCH_STR}'", ...) filled into
// a runnable query. Only names of the schema catalogue, or of the template's
// own result columns, and fixed keywords become SQL text; every value becomes
// a bound parameter in place of its quoted placeholder. The first refused
// input is kept and makes the query unrunnable, as does a placeholder left
// unfilled.
class SqlTemplate
{
public:
    explicit SqlTemplate(const QString& text);
    // The whole file (normally a resource) up to its first NUL, as UTF-8; an
    // empty text when it cannot be read.
    static QString readSqlFile(const QString& fileName);
    static SqlTemplate fromFile(const QString& fileName) { return SqlTemplate(readSqlFile(fileName)); }

    // ${TABLE_NAME}; the later column names are checked against this table.
    SqlTemplate& setTable(const QString& table);
    // Search templates name their own result columns; ${COLUMNS_LIST},
    // ${ORDER_BY_COLUMN} and the extra conditions then take those.
    SqlTemplate& setResultColumns(const QStringList& columns);
    // ${COL_ID}: one identifying column, or a list grouped together.
    SqlTemplate& setIdColumns(const QStringList& columns);
    // ${COLUMNS_LIST}; an empty list gives every column ("*").
    SqlTemplate& setColumns(const QStringList& columns);
    // ${ORDER_BY_COLUMN} and ${ASC_DESC}.
    SqlTemplate& setOrder(const QString& column, bool ascending);
    // ${ASC_DESC} alone, for a template that fixes its sort column.
    SqlTemplate& setDirection(bool ascending);
    // ${LIMIT_NUM} and ${OFFSET_NUM}; a negative limit means every row.
    SqlTemplate& setPage(qint64 limit, qint64 offset);
    // A quoted value placeholder '${NAME}' (or a bare one) becomes ":NAME".
    SqlTemplate& setValue(const QString& name, const QVariant& value);
    // ${NAME} becomes a list of bound values, one parameter each.
    SqlTemplate& setValueList(const QString& name, const QVariantList& values);
    // ANDs "column op value" into ${CONDITIONS}; without any, ${CONDITIONS} is
    // a condition that every row meets.
    SqlTemplate& addCondition(const QString& column, const QString& op, const QVariant& value);
    // ANDs "result column op value" in place of the "/*{EXT_CONDITION}*/" marker.
    SqlTemplate& addExtCondition(const QString& column, const QString& op, const QVariant& value);
    // ANDs a LIKE match of any text that holds `text` into ${CONDITIONS}. A
    // user's "%", "_", backslash and quotes are matched as themselves.
    SqlTemplate& addContainsCondition(const QString& column, const QString& text);
    // `text` with backslash, "%" and "_" escaped by a backslash, for a LIKE
    // pattern with ESCAPE '\'.
    static QString escapeLike(const QString& text);

    SqlQuery toQuery() const;

private:
    void replaceName(const QString& name, const QString& sql);
    void refuse(const QString& message);
    QString checkedColumn(const QString& column) const;
    QString condition(const QString& column, const QString& op, const QVariant& value);

    QString text;
    QString table;
    QStringList resultColumns;
    SqlQuery query;
    QStringList conditions;
    QStringList extConditions;
    int parameterCount = 0;
};
