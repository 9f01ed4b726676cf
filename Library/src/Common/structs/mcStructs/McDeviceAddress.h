#pragma once

#include <QtGlobal>

// Bus addresses of the microcontroller boards on the serial packet link.
enum MC_DEVICE_ADDRESS : quint8 {
    VRM_ADDRESS_0 = 0,
    VRM_ADDRESS_1 = 1,
    VRM_ADDRESS_2 = 2,
    VRM_ADDRESS_3 = 3,
    GFCI_ADDRESS = 16,
    DORNEL7X_ADDRESS = 18,
    DORNEL5_ADDRESS = 19,
    MITM_ADDRESS = 32,
    OLD_DORNEL_ADDRESS = 127,
    PZ_ADDRESS = 170,
    YARLO_ADDRESS = 171,
    XFRM_ADDRESS = 175,
    PULSE_PROCESSOR_ADDRESS = 186,
    WEXA_ADDRESS = 192,
    ACTIVE_BURDEN_ADDRESS = 193,
    ACTIVE_COMP_ADDRESS = 194,
    NO_ACK_PZ_ADDRESS = 254,
    BROADCAST_ADDRESS = 255,
};

// Flash page of a board's microcontroller: the unit of paged flashing and of
// the zero padding of an image. Known by address, as the boards differ only there.
constexpr quint32 mcFlashPageSize(quint8 address)
{
    switch (address) {
    case GFCI_ADDRESS:
    case DORNEL5_ADDRESS:
    case WEXA_ADDRESS:
    case ACTIVE_BURDEN_ADDRESS:
    case ACTIVE_COMP_ADDRESS:
        return 2048;
    default:
        return 1024;
    }
}
