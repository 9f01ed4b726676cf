#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// Keeps the installed Linux device tree in step with the model the FPGA
// names: the model's tree from the resources is compared with the volume
// and written there when it differs. Answers success when nothing had to
// change (or the model has no tree of its own), 5001 when the tree was
// written and the unit must restart, and 3 when the volume could not be
// written: the unit then runs on the old tree and says so rather than
// restarting into the same difference again.
class DeviceTreeUpdate
{
public:
    DeviceTreeUpdate() = delete;

    static const QString volume;
    static const QString temporaryTree;

    // The resource of the model's tree; empty when it has none.
    static QString resourceOf(const QString& model, const QString& nameRevision);
    static ErrorCodeString run(const QString& model, const QString& nameRevision);
};
