#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// The power-line modem and capture tools, unpacked at every start from the
// program's archive into "/tmp/plc". The archive is unpacked by tar into a
// folder only this user can write, its status checked, and the result moved
// into place: no other user can slip a tool of their own into the folder the
// power-line stack runs from.
class PowerLineTools
{
public:
    PowerLineTools() = delete;

    static const QString archiveResource;
    static const QString folder;
    static const QString archiveCopy;

    // The tar's or the file system's failure, or success.
    static ErrorCodeString unpack(const QString& resource = archiveResource);
};
