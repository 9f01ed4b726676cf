#pragma once

#include "Common/structs/ErrorCodes.h"
#include "sim/SimLoadBox.h"
#include "sim/SimPeripheralCommands.h"

// What the two load boxes' command sets share around their SimLoadBox: the
// scenario's settings and faults, the current they draw, a mode command
// that checks its operating point, the AC trim, and the idling of a box
// that restarts (a reset, or its supply gone). Each model adds its status
// and its command table.
class SimLoadBoxCommands : public SimPeripheralCommands
{
public:
    void setSettings(const SimLoadBox::Settings& settings);
    void setDropToIdle(bool on, qint32 errCode = 0);
    void setSelfTestFailure(qint32 code);
    // What the box draws when the line feeds it, A.
    double acDraw() const;
    double dcDraw() const;

protected:
    SimLoadBoxCommands(const SimLoadBox::Profile& profile, std::shared_ptr<I_Clock> clock);

    void restarted() override { box.powerLost(); }

    // The box into `mode` at the request's operating point, which must name
    // that mode and lie in the box's range.
    template<typename Point>
    SimMcAnswer gotoMode(const BppFrame& request, quint8 mode)
    {
        Point point;
        if (point.fromWire(request.body).errorCode != ERR_NONE)
            return wrongLength(request, Point::wireSize);
        if (point.mode != mode || !point.isValid())
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid charge parameter"));
        box.gotoMode(mode, point.chargeVoltage, point.current);
        return SimMcAnswer::ok();
    }
    // The AC trim: the request's current is what the box is short of.
    template<typename Point>
    SimMcAnswer trim(const BppFrame& request)
    {
        Point point;
        if (point.fromWire(request.body).errorCode != ERR_NONE)
            return wrongLength(request, Point::wireSize);
        if (!box.isAcMode())
            return wrongMode();
        box.trim(point.current);
        return SimMcAnswer::ok();
    }
    static SimMcAnswer wrongMode();

    mutable SimLoadBox box;
};
