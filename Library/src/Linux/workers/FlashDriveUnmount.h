#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// Unmounts a USB drive the automounter put under /media (below the root)
// and removes its folder when a drive was mounted there. The name comes from
// a client: only a plain name of letters and digits reaches the command or
// the file system.
class FlashDriveUnmount
{
public:
    // The program's own wording: the translation context of its core and
    // the refusal of a name that is not plain.
    struct Texts
    {
        const char* context;
        const char* invalidName;
    };

    FlashDriveUnmount() = delete;

    static ErrorCodeString unmount(const QString& name, const Texts& texts);
};
