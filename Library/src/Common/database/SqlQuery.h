#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/KeyValues.h"

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>

#include <functional>
#include <memory>

// One SQL text of the database layer, possibly several statements, with the
// values for its parameters. Names (tables, columns) are part of the text and
// come only from the schema catalogue; every value travels bound: "?"
// parameters take `rowTexts` and then `values` in order across the statements
// of the text, ":NAME" parameters take `namedValues["NAME"]`.
//
// A builder that refuses its input (a name outside the catalogue) returns a
// query carrying that error; running it returns the error and runs nothing.
struct SqlQuery
{
    SqlQuery() = default;
    SqlQuery(const QString& sqlText, const QVariantList& positional = QVariantList())
        : text(sqlText), values(positional) {}

    static SqlQuery failed(const ErrorCodeString& refusal);

    // "name" with any double quote doubled: an identifier, never a value.
    static QString quotedName(const QString& name);

    bool isRunnable() const { return error.errorCode == 0; }

    QString text;
    // A record's row, bound as texts in column order before `values`: shared
    // with the record's row rather than copied value by value.
    KeyValues rowTexts;
    QVariantList values;
    QVariantHash namedValues;
    ErrorCodeString error;
    // Set for an insert that must store its row: when the text changes no row,
    // the transaction fails with ERR_DB_MODIFIER + SQLITE_CONSTRAINT and this text.
    QString conflictMessage;
    // With a conflictMessage: builds a select that finds the stored row when
    // it holds what the insert offered. Finding it makes the stored-nothing
    // outcome a success: the same record was saved before. Built only when
    // the insert meets a stored key, so a save pays for it only then.
    std::shared_ptr<const std::function<SqlQuery()>> sameRowCheck;
};
