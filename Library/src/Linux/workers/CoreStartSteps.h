#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"

#include <QString>

#include <functional>
#include <memory>

class I_FpgaController;

// The start-up steps every program's core takes the same way, before its
// own: the reboot marker, the companion core's image, an outdated FPGA
// image and a stale lock left on a serial port.
class CoreStartSteps
{
public:
    CoreStartSteps() = delete;

    static const QString rebootMarker;
    // Where every program's resources hold the companion core's image.
    static const QString companionCoreImage;

    // The marker exists and can be read.
    static bool rebootMarkerPresent();
    // Stops the companion core, clears the first clearBytes of the memory it
    // shares with Linux (when it can be mapped) and loads the image: the
    // loader's code with "Internal error! Failed to flash M4" on failure.
    static ErrorCodeString loadCompanionCore(const QString& image, quint32 clearBytes, std::shared_ptr<I_Clock> clock);
    // Resets and checks the FPGA; an outdated image is announced, written
    // with the power-button handler stopped, and the handler restarted. The
    // writer's error, or success.
    static ErrorCodeString reprogramIfOutdated(I_FpgaController& fpga, const std::function<void()>& announce);
    // A lock file a dead process left on a port (a system path).
    static void removeStaleLock(const QString& lockFile);
};
