/*
 * Picks the idle or the compensating rule by the machine's state and counts qualifying turns; a
 * successful command must be reported through commandDone(), or its full counter asks again.
 */
#include "ActiveCompSwitch.h"

ActiveCompSwitch::Decision ActiveCompSwitch::next(const Turn& turn)
{
    return turn.compensating ? whileCompensating(turn) : whileIdle(turn);
}

ActiveCompSwitch::Decision ActiveCompSwitch::whileIdle(const Turn& turn)
{
    if (turn.boardMode == 1) {
        refUpCount = 0;
        return BoardCompensates;
    }
    // With a minimum of 10, a reference of 10 resets either counter: counting up needs about 11,
    // counting down about 9.
    if (turn.holdOff || turn.overheating || turn.reference < switchOnFactor * turn.minimum) {
        refUpCount = 0;
        return Stay;
    }
    ++refUpCount;
    return refUpCount >= switchOnTurns ? SendCompensate : Stay;
}

ActiveCompSwitch::Decision ActiveCompSwitch::whileCompensating(const Turn& turn)
{
    if (turn.boardMode == 0) {
        refDownCount = 0;
        return BoardLeft;
    }
    if (turn.reference <= switchOffFactor * turn.minimum)
        ++refDownCount;
    else
        refDownCount = 0;
    return turn.holdOff || refDownCount >= switchOffTurns ? SendIdle : Stay;
}

void ActiveCompSwitch::commandDone(Decision sent, bool succeeded)
{
    if (!succeeded)
        return;
    if (sent == SendCompensate)
        refUpCount = 0;
    else if (sent == SendIdle)
        refDownCount = 0;
}
