#include "BppCodeNumbering.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"

namespace {
struct CodePair
{
    qint32 board;
    qint32 common;
};

constexpr CodePair kOwnNumbering[] = {
    {205, ERR_BPP_EXPECTED_LENGTH}, {211, ERR_BPP_ACK_TAIL_TIMEOUT}, {213, ERR_BPP_UNKNOWN_CMD},
    {8000, ERR_MC_FLASH_FAILED},    {8001, ERR_MC_UNKNOWN_BOARD},    {8002, ERR_MC_INVALID_APP},
};
}

bool BppCodeNumbering::hasOwnNumbering(quint8 address)
{
    return address == GFCI_ADDRESS || address == DORNEL7X_ADDRESS;
}

qint32 BppCodeNumbering::toCommon(quint8 address, qint32 boardCode)
{
    if (hasOwnNumbering(address)) {
        for (const CodePair& pair : kOwnNumbering) {
            if (pair.board == boardCode)
                return pair.common;
        }
    }
    return boardCode;
}

qint32 BppCodeNumbering::toBoard(quint8 address, qint32 commonCode)
{
    if (hasOwnNumbering(address)) {
        for (const CodePair& pair : kOwnNumbering) {
            if (pair.common == commonCode)
                return pair.board;
        }
    }
    return commonCode;
}
