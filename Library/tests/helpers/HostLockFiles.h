#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// The serial lines' lock files ("LCK..<device>") in the host's lock folders
// that name the given process: a line opened under a scratch root must leave
// none there. Other programs' locks are not looked at, so a run beside
// others on the same host still judges only its own.
inline QStringList hostLockFilesOf(qint64 pid)
{
    // Every folder a serial library on Linux may keep them in.
    static const char* const folders[] = {"/var/lock", "/run/lock", "/var/lock/lockdev", "/etc/locks",
                                          "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp"};
    QStringList found;
    for (const char* folder : folders) {
        const QDir dir(QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({QStringLiteral("LCK..*")}, QDir::Files | QDir::Hidden)) {
            QFile file(dir.filePath(name));
            // A lock file's first line is its holder's process id.
            if (file.open(QIODevice::ReadOnly) && file.readLine().trimmed().toLongLong() == pid)
                found << file.fileName();
        }
    }
    return found;
}
