#pragma once

#include <QString>

// Every absolute path of the system ("/home/root/...", "/tmp/...", "/media/...",
// "/sys/...", "/dev/...") goes through resolve(), which puts it under one root
// folder. On the instrument the root is empty; simulation and tests point it at
// a scratch folder so that nothing they do touches the host. The initial root
// comes from the ORVANE_ROOT environment variable.
class RootPath
{
public:
    static QString root();
    static void setRoot(const QString& folder);

    // An absolute path is prefixed with the root (once: a path already under the
    // root is returned as it is); a relative path is returned unchanged.
    static QString resolve(const QString& systemPath);
};
