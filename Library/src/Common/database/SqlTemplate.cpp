#include "SqlTemplate.h"

#include "Common/database/DbCatalogue.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {
const QString extMarker = QStringLiteral("/*{EXT_CONDITION}*/");

QString placeholder(const QString& name)
{
    return QStringLiteral("${") + name + QLatin1Char('}');
}

const QStringList& comparisons()
{
    static const QStringList ops = {QStringLiteral("="),    QStringLiteral("<>"),     QStringLiteral("<"),
                                    QStringLiteral("<="),   QStringLiteral(">"),      QStringLiteral(">="),
                                    QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"), QStringLiteral("IS"),
                                    QStringLiteral("IS NOT")};
    return ops;
}
}

SqlTemplate::SqlTemplate(const QString& templateText) : text(templateText)
{
}

QString SqlTemplate::readSqlFile(const QString& fileName)
{
    // The resources never change while the program runs: each is read once.
    static QMutex cacheMutex;
    static QHash<QString, QString> cache;
    const bool resource = fileName.startsWith(QLatin1Char(':'));
    if (resource) {
        QMutexLocker locker(&cacheMutex);
        const auto found = cache.constFind(fileName);
        if (found != cache.constEnd())
            return *found;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes);
    if (resource) {
        QMutexLocker locker(&cacheMutex);
        cache.insert(fileName, text);
    }
    return text;
}

void SqlTemplate::refuse(const QString& message)
{
    if (query.error.errorCode == 0)
        query.error = ErrorCodeString(ERR_DB_STATEMENT, message);
}

void SqlTemplate::replaceName(const QString& name, const QString& sql)
{
    text.replace(placeholder(name), sql);
}

SqlTemplate& SqlTemplate::setTable(const QString& name)
{
    table = DbCatalogue::tableName(name);
    if (table.isEmpty())
        refuse(QStringLiteral("Unknown table: ") + name);
    replaceName(QStringLiteral("TABLE_NAME"), SqlQuery::quotedName(table));
    return *this;
}

SqlTemplate& SqlTemplate::setResultColumns(const QStringList& columns)
{
    resultColumns = columns;
    return *this;
}

QString SqlTemplate::checkedColumn(const QString& column) const
{
    if (!resultColumns.isEmpty()) {
        for (const QString& candidate : resultColumns) {
            if (candidate.compare(column, Qt::CaseInsensitive) == 0)
                return candidate;
        }
        return QString();
    }
    return DbCatalogue::columnName(table, column);
}

SqlTemplate& SqlTemplate::setIdColumns(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns) {
        const QString known = DbCatalogue::columnName(table, column);
        if (known.isEmpty())
            refuse(QStringLiteral("Unknown column: ") + column);
        quoted << SqlQuery::quotedName(known);
    }
    if (quoted.isEmpty())
        refuse(QStringLiteral("No identifying column"));
    replaceName(QStringLiteral("COL_ID"), quoted.join(QStringLiteral(", ")));
    return *this;
}

SqlTemplate& SqlTemplate::setColumns(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns) {
        const QString known = checkedColumn(column);
        if (known.isEmpty())
            refuse(QStringLiteral("Unknown column: ") + column);
        quoted << SqlQuery::quotedName(known);
    }
    replaceName(QStringLiteral("COLUMNS_LIST"), quoted.isEmpty() ? QStringLiteral("*") : quoted.join(QStringLiteral(", ")));
    return *this;
}

SqlTemplate& SqlTemplate::setOrder(const QString& column, bool ascending)
{
    const QString known = checkedColumn(column);
    if (known.isEmpty())
        refuse(QStringLiteral("Unknown column: ") + column);
    replaceName(QStringLiteral("ORDER_BY_COLUMN"), SqlQuery::quotedName(known));
    return setDirection(ascending);
}

SqlTemplate& SqlTemplate::setDirection(bool ascending)
{
    replaceName(QStringLiteral("ASC_DESC"), ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return *this;
}

SqlTemplate& SqlTemplate::setPage(qint64 limit, qint64 offset)
{
    setValue(QStringLiteral("LIMIT_NUM"), limit < 0 ? qint64(-1) : limit);
    setValue(QStringLiteral("OFFSET_NUM"), offset < 0 ? qint64(0) : offset);
    return *this;
}

SqlTemplate& SqlTemplate::setValue(const QString& name, const QVariant& value)
{
    const QString parameter = QLatin1Char(':') + name;
    text.replace(QLatin1Char('\'') + placeholder(name) + QLatin1Char('\''), parameter);
    text.replace(placeholder(name), parameter);
    query.namedValues.insert(name, value);
    return *this;
}

SqlTemplate& SqlTemplate::setValueList(const QString& name, const QVariantList& values)
{
    QStringList parameters;
    for (int i = 0; i < values.size(); ++i) {
        const QString parameter = name + QLatin1Char('_') + QString::number(i);
        parameters << QLatin1Char(':') + parameter;
        query.namedValues.insert(parameter, values.at(i));
    }
    replaceName(name, parameters.join(QStringLiteral(", ")));
    return *this;
}

QString SqlTemplate::condition(const QString& column, const QString& op, const QVariant& value)
{
    const QString known = checkedColumn(column);
    if (known.isEmpty())
        refuse(QStringLiteral("Unknown column: ") + column);
    const QString comparison = op.trimmed().toUpper();
    if (!comparisons().contains(comparison))
        refuse(QStringLiteral("Unknown comparison: ") + op);
    const QString parameter = QStringLiteral("COND_") + QString::number(++parameterCount);
    query.namedValues.insert(parameter, value);
    return SqlQuery::quotedName(known) + QLatin1Char(' ') + comparison + QStringLiteral(" :") + parameter;
}

SqlTemplate& SqlTemplate::addCondition(const QString& column, const QString& op, const QVariant& value)
{
    conditions << condition(column, op, value);
    return *this;
}

SqlTemplate& SqlTemplate::addExtCondition(const QString& column, const QString& op, const QVariant& value)
{
    extConditions << condition(column, op, value);
    return *this;
}

SqlTemplate& SqlTemplate::addContainsCondition(const QString& column, const QString& text)
{
    const QString pattern = QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
    conditions << condition(column, QStringLiteral("LIKE"), pattern) + QStringLiteral(" ESCAPE '\\'");
    return *this;
}

QString SqlTemplate::escapeLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

SqlQuery SqlTemplate::toQuery() const
{
    if (!query.isRunnable())
        return SqlQuery::failed(query.error);
    SqlQuery filled = query;
    filled.text = text;
    filled.text.replace(placeholder(QStringLiteral("CONDITIONS")),
                        conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND ")));
    if (!extConditions.isEmpty())
        filled.text.replace(extMarker, QStringLiteral(" AND ") + extConditions.join(QStringLiteral(" AND ")));
    static const QRegularExpression unfilled(QStringLiteral("\\$\\{[A-Z_]+\\}"));
    const QRegularExpressionMatch left = unfilled.match(filled.text);
    if (left.hasMatch())
        return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, QStringLiteral("Unfilled placeholder ") + left.captured()));
    return filled;
}
