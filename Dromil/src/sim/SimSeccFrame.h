#pragma once

#include "drivers/exi/V2gtpHeader.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// A V2G transport frame of the SECC's: the header and the EXI payload an
// encoder writes after it.
class SimSeccFrame
{
public:
    static constexpr size_t capacity = 4096;

    // encode(buffer, capacity, &position) writes from position on and
    // returns 0 or the codec's error; an error gives an empty frame.
    template<class Encode>
    static QByteArray wrap(Encode encode)
    {
        std::vector<uint8_t> buffer(capacity);
        size_t position = V2gtpHeader::size;
        if (encode(buffer.data(), buffer.size(), &position) != 0)
            return QByteArray();
        V2gtpHeader header;
        header.payloadLength = uint32_t(position - V2gtpHeader::size);
        if (header.writeTo(buffer.data(), buffer.size()) != 0)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(position));
    }
};
