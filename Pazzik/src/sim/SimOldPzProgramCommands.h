#pragma once

#include "drivers/deviceDrivers/OLD_PZ_McDeviceData.h"
#include "drivers/deviceDrivers/OLD_PZ_McSwRevInfo.h"

#include "Sim/I_SimMcCommandSet.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

// The two programs of a board of the older protocol (a socket module or the
// transformer board): identity, device data, the jump between boot loader
// and application, and flashing in one step or by pages. The running program
// flashes the other one, whose version in the device data becomes the one it
// was tagged with; the reported identity follows the running program. Safe
// from any thread.
class SimOldPzProgramCommands : public I_SimMcCommandSet
{
public:
    enum Program { BootLoader = 0, MainApp = 1 };

    // devName "VRM" or "XFRM": the board reports "<devName>-BL" or "<devName>-MA".
    SimOldPzProgramCommands(const QString& devName, quint8 address, const OLD_PZ_Version& bootLoader,
                            const OLD_PZ_Version& mainApp, Program running = MainApp);

    bool handles(quint8 cmd0) const override;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) override;

    Program running() const;
    void setRunning(Program program);
    OLD_PZ_McSwRevInfo identity() const;
    OLD_PZ_McDeviceData deviceData() const;
    // The last image written to the program, as the board received it.
    QByteArray image(Program program) const;
    // The part and serial number the board was given at the factory.
    void setIdentity(const PartNumber& partNumber, const SerialNumber& serialNumber);
    // A board whose application does not start: a jump leaves it in its boot loader.
    void setStuckInBootLoader(bool stuck);

private:
    OLD_PZ_McAppInfo& entry(Program program);
    SimMcAnswer jump();
    SimMcAnswer commit(const OLD_PZ_Version& rev, const QByteArray& bytes);
    SimMcAnswer flash(const BppFrame& request);

    mutable QMutex mutex;
    const QString name;
    const quint8 myAddress;
    OLD_PZ_McDeviceData data;
    Program current;
    bool stuck = false;
    bool receiving = false;
    OLD_PZ_Version stagedRev;
    QByteArray staged;
    QByteArray images[2];
};
