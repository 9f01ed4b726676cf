#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// When a program was built, from the compiler's __DATE__ " " __TIME__ text
// as the program's own source expands it ("Mmm dd yyyy hh:mm:ss", the day
// padded with a blank). Inline, so that no source of the library moves.
class BuildStamp
{
public:
    BuildStamp() = delete;

    static QDateTime parse(const char* compilerDateTime)
    {
        return QLocale::c().toDateTime(QString::fromLatin1(compilerDateTime).simplified(),
                                       QStringLiteral("MMM d yyyy HH:mm:ss"));
    }
    // "yyyy-MM-dd" and "HH:mm:ss".
    static QString date(const char* compilerDateTime)
    {
        return parse(compilerDateTime).toString(QStringLiteral("yyyy-MM-dd"));
    }
    static QString time(const char* compilerDateTime)
    {
        return parse(compilerDateTime).toString(QStringLiteral("HH:mm:ss"));
    }
};
