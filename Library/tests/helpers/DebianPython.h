#pragma once

#include <QStandardPaths>
#include <QString>

// Debian's interpreter first: the Python packages the tests use (crcmod)
// come from Debian and are installed for it, not for another python3 that
// may come earlier in PATH.
inline QString debianPython()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}
