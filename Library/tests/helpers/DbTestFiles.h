#pragma once

#include "Common/database/DatabaseHandle.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

// Small fixtures of the database tests: a fresh copy of the seed, a file of
// any size, and the shape of a file's schema for comparison.
namespace DbTestFiles {

// A writable copy of the seed database "Common.db" at `path`.
inline QString seedCopy(const QString& path)
{
    QFile::remove(path);
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every table with its columns (name, type, not-null, key) and declared
// references, and every object that is no table: what two files of one
// schema must share, whatever text their CREATE statements hold.
inline QMap<QString, QStringList> schemaShape(DatabaseHandle& db)
{
    QMap<QString, QStringList> shape;
    KeyValueArray objects;
    db.querySqlite3(QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY name"), &objects);
    for (const KeyValues& object : objects) {
        const QString name = object.value(QStringLiteral("name"));
        if (object.value(QStringLiteral("type")) != QLatin1String("table")) {
            shape[QStringLiteral("~") + object.value(QStringLiteral("type"))] << name;
            continue;
        }
        QStringList& columns = shape[name];
        KeyValueArray info;
        db.querySqlite3(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {name}, &info);
        for (const KeyValues& column : info)
            columns << QStringList{column.value(QStringLiteral("name")), column.value(QStringLiteral("type")),
                                   column.value(QStringLiteral("notnull")), column.value(QStringLiteral("pk"))}
                           .join(QLatin1Char(' '));
        KeyValueArray references;
        db.querySqlite3(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {name}, &references);
        for (const KeyValues& reference : references)
            columns << QStringLiteral("ref ") + reference.value(QStringLiteral("from")) + QLatin1Char(' ')
                           + reference.value(QStringLiteral("table")) + QLatin1Char('.')
                           + reference.value(QStringLiteral("to"));
    }
    return shape;
}

inline QString value(DatabaseHandle& db, const QString& sql, const QVariantList& values = QVariantList())
{
    KeyValueArray rows;
    db.querySqlite3(sql, values, &rows);
    return rows.isEmpty() ? QString() : rows.first().first();
}

}
