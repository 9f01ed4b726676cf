/*
 * Decides from one table whether the console may enter an operating mode and which relay setting
 * goes with it. request() finds the row of a mode, and refusal() tests that row against a snapshot
 * of the unit, returning the first objection or success. Nothing is switched or stored here.
 */
#include "workers/ConsoleModes.h"

using S = YarloStatus;

const ConsoleModes::Request& ConsoleModes::request(YarloStatus::YRL_OPERATING_MODE mode)
{
    using T = YarloModel;
    // Static, because callers receive a reference to a row.
    static const Request table[] = {
        {S::YRL_MODE_NORMAL, YRL_RELAY_BOARD_NORMAL, T::UnknownComparator, nullptr, nullptr, false, false, false},
        {S::YRL_MODE_1A_REF, YRL_RELAY_BOARD_1A_REF, T::CurrentComparator,
         "Only current comparators can enter 1A ref mode", "Comparator has no 1A ref", true, true, true},
        {S::YRL_MODE_DEMAG, YRL_RELAY_BOARD_NORMAL, T::CurrentComparator,
         "Only current comparators can enter demag mode", nullptr, true, true, true},
        {S::YRL_MODE_RATIO_MISMATCH, YRL_RELAY_RATIO_MISMATCH, T::VoltageComparator,
         "Only voltage comparators can enter ratio mismatch mode", nullptr, true, true, true},
        {S::YRL_MODE_EXT_CALIBRATION, YRL_RELAY_BOARD_CAL, T::UnknownComparator, nullptr, nullptr, false, true, true},
        {S::YRL_MODE_EXT_CALIBRATION_1A, YRL_RELAY_BOARD_1A_CAL, T::CurrentComparator,
         "Only current comparators can enter external calibration (1A Ref) mode",
         "Comparator has no 1A ref for calibration", false, true, true},
    };
    for (const Request& entry : table) {
        if (entry.mode == mode)
            return entry;
    }
    // The fallback relies on normal mode being the first row.
    return table[0];
}

ErrorCodeString ConsoleModes::refusal(const Request& request, const Unit& unit)
{
    // The model pointer must be set; its default is null and it is not tested.
    const YarloModel& model = *unit.model;
    const bool metError = unit.metCalError.errorCode != ERR_NONE;
    // A row that names a type must also carry a typeRefusal text, as it is used without a null
    // test.
    if (request.needsType != YarloModel::UnknownComparator && model.borxType() != request.needsType)
        return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(request.typeRefusal));
    // The text doubles as the switch: a null relayRefusal means that the relay is not required.
    if (request.relayRefusal && !model.has5A1Arelay())
        return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(request.relayRefusal));
    if (request.checksInit && unit.initRefusal.errorCode != ERR_NONE)
        return unit.initRefusal;
    // Normal and both external calibration modes leave checksMet false, so they stay reachable
    // with an unusable calibration.
    if (request.checksMet && metError)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix MET error and try again.\r\n\r\n")
                                                 + unit.metCalError.toString());
    if (request.checksHot && unit.tooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is too hot to use right now!"));
    // With an unusable calibration the readings mean nothing: the modes that
    // are still allowed then do not ask whether current flows.
    if (!metError && unit.measuring)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Cannot change operating mode when unit is measuring"));
    return ErrorCodeString();
}
