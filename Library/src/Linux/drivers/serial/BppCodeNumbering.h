#pragma once

#include <QtGlobal>

// The GFCI board (address 16) and the DORNEL7X load box (address 18) number a
// few result codes their own way; everywhere else a board's code is the code
// of ERROR_CODES.
class BppCodeNumbering
{
public:
    static bool hasOwnNumbering(quint8 address);
    // A code as the board at the address sent it -> the code of ERROR_CODES.
    static qint32 toCommon(quint8 address, qint32 boardCode);
    // The other way, for a board model that speaks like that board.
    static qint32 toBoard(quint8 address, qint32 commonCode);
};
