#pragma once

#include <QtGlobal>

// Commands every microcontroller board answers, boot loader and main
// application alike (cmd0 of the frame). Numbers from 100 up are board specific.
enum MC_COMMANDS : quint8 {
    MC_CMN_ECHO = 0,
    MC_CMN_COM_CHECK = 1,
    MC_CMN_GET_SW_REV_INFO = 2,
    MC_CMN_GET_DEVICE_DATA = 3,
    MC_CMN_SET_PART_NUM = 4,
    MC_CMN_SET_SERIAL_NUM = 5,
    MC_CMN_SYSTEM_RESET = 6,
    MC_CMN_JUMP_TO_APP = 7,
    MC_CMN_FLASH_APP_START = 8,
    MC_CMN_FLASH_APP_PAGE = 9,
    MC_CMN_FLASH_APP_END = 10,
    MC_CMN_FLASH_APP_ONE_STEP = 11,
    MC_CMN_READ_FLASH_DATA = 12,
    MC_CMN_GET_LAST_ERR = 13,
    MC_CMN_COMMAND_COUNT = 14,
};
