#pragma once

#include <QtGlobal>

// CRC-16/CCITT-FALSE (polynomial 0x1021, MSB first, no final XOR), continued
// from seed; start with 0xFFFF. Shared by the serial packet link and the
// fixed-layout records kept in board and probe memories.
quint16 CRC16(const void* data, quint32 length, quint16 seed = 0xFFFF);
