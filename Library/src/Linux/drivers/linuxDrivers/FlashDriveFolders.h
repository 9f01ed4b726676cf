#pragma once

#include <QString>

// The folders the automounter leaves under "/media" (below the root): one
// per USB drive partition, named like its node under "/dev". A folder whose
// node is gone is a drive pulled out without unmounting, and is removed.
class FlashDriveFolders
{
public:
    FlashDriveFolders() = delete;

    // Removes the "sd*" folders of /media without an "sd*" node of the same
    // name in /dev; true when /media held any "sd*" folder at this check,
    // one removed now included. A folder with a drive still mounted at or
    // below it is kept, and a link is removed itself, never followed.
    static bool sweep();

private:
    static void removeStale(const QString& name);
};
