#include "SqlQuery.h"

SqlQuery SqlQuery::failed(const ErrorCodeString& refusal)
{
    SqlQuery query;
    query.error = refusal;
    return query;
}

QString SqlQuery::quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
