#pragma once

#include "Common/structs/Version.h"

#include <QString>
#include <QStringList>

// The step scripts that carry a database file from one schema version to the
// next: "UpdateFrom_<from>_to_<to>.sql", <from> the three numbers of the
// version it starts from, <to> the version it writes (with its letter from
// 4.0.1r on, without it before).
class DbScriptChain
{
public:
    // The file names of a (resource) folder, sorted without regard to case.
    static QStringList scriptNames(const QString& folder);

    // The first script that starts exactly at `from`: "4.1.1" does not take a
    // script that starts at "4.1.10". Empty when there is none.
    static QString stepFrom(const QStringList& names, const Version& from);

    // The version a step script writes, from its name; 0.0.0A when unreadable.
    static Version target(const QString& name);
};
