#pragma once

#include <QString>

// Where the diagnostics pages find the program's files, under the root.
class DiagPaths
{
public:
    DiagPaths() = delete;

    // A log file is read no further than this (the live page reads it twice a second).
    static constexpr qint64 readLimitBytes = 16 * 1024 * 1024;

    static QString programFolder();
    static QString logFolder();
    static QString databaseFile();
    // "yyyyMMdd-HHmmss" of the local time now.
    static QString stamp();
    // Runs "sync" so a copy reaches the stick before it is pulled.
    static void sync();
};
