#pragma once

// The console's old metrology calibration file, "ME_Calibration.bin": one
// ME_CAL_STRUCT of 15872 bytes, little-endian, no header, as the firmware
// of earlier consoles wrote it from memory. Kept only to convert it once into
// the JSON calibration; the memory image is the stored image.

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_2_0_1.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <type_traits>

struct CAL_PT_STRUCT
{
    float volts = 0;
    float amps = 0;
    float acorr = 0;
    float pcorr = 0;
};

struct MB_TEMP_STRUCT
{
    float temp = 0;
    float v_ampcorr = 0;
    float v_phasecorr = 0;
    float i_ampcorr = 0;
    float i_phasecorr = 0;
};

struct CT_TEMP_STRUCT
{
    float temp = 0;
    float ct_ampcorr = 0;
    float ct_phasecorr = 0;
};

struct POWERPAIR_STRUCT
{
    quint8 ENA = 0; // a byte, not a bool: the file may hold any value here
    quint8 reserved[3] = {};
    qint32 V1 = 0;
    qint32 V2 = 0;
    qint32 I1 = 0;
    qint32 I2 = 0;
    float F = 0;
};

struct ACQUIRE_STRUCT
{
    qint32 RTime = 0;
    qint32 NumPulses = 0;
    qint32 pointsPerCycle = 0;
    float fundamentalFrequency = 0;
    POWERPAIR_STRUCT PP[3];
};

struct CHANNEL_STRUCT
{
    static constexpr int calRows = 8;
    static constexpr int calColumns = 16;
    static constexpr int tempPoints = 16;

    qint32 ChanEna = 0;
    qint32 OffsetCorr = 0;
    quint32 GainCorr = 0; // gain in fixed point: 2^24 is one
    float PhaseCorr = 0;
    float EngCallFactor = 0;
    qint32 usePiecewise = 0;
    float TDCorr = 0;
    float padding[9] = {};
    CAL_PT_STRUCT CalPts[calRows][calColumns];
    MB_TEMP_STRUCT MBTempPts[tempPoints];
    CT_TEMP_STRUCT CTTempPts[tempPoints];
};

struct ME_CAL_STRUCT
{
    static constexpr int numChannels = 6;
    static constexpr int modelSize = 12;
    static constexpr int serialSize = 8;

    // The record from the first sizeof(ME_CAL_STRUCT) bytes of a file; a
    // shorter file gives 4 and leaves the record untouched.
    static ErrorCodeString fromFileBytes(const QByteArray& bytes, ME_CAL_STRUCT& record);

    // Channels 0 to 2 become voltage channels, 3 to 5 current channels; the
    // temperature tables and the acquisition block are not carried over.
    MetCalibration_2_0_1 toMetCalibrationNew() const;

    CHANNEL_STRUCT Chan[numChannels];
    ACQUIRE_STRUCT AcqStruc;
    qint32 CalDate = 0; // seconds since 1970-01-01 UTC
    char Model[modelSize] = {};
    char SerialNo[serialSize] = {};
    float pulseTC = 0;
    float pulseConstant = 0;
    qint32 padding[2] = {};
};

static_assert(sizeof(CAL_PT_STRUCT) == 16 && sizeof(MB_TEMP_STRUCT) == 20 && sizeof(CT_TEMP_STRUCT) == 12,
              "stored layout");
static_assert(sizeof(POWERPAIR_STRUCT) == 24 && sizeof(ACQUIRE_STRUCT) == 88, "stored layout");
static_assert(sizeof(CHANNEL_STRUCT) == 2624, "stored layout");
static_assert(offsetof(CHANNEL_STRUCT, CalPts) == 64 && offsetof(CHANNEL_STRUCT, MBTempPts) == 2112
                  && offsetof(CHANNEL_STRUCT, CTTempPts) == 2432,
              "stored layout");
static_assert(sizeof(ME_CAL_STRUCT) == 15872, "stored layout");
static_assert(offsetof(ME_CAL_STRUCT, AcqStruc) == 15744 && offsetof(ME_CAL_STRUCT, CalDate) == 15832
                  && offsetof(ME_CAL_STRUCT, Model) == 15836 && offsetof(ME_CAL_STRUCT, SerialNo) == 15848
                  && offsetof(ME_CAL_STRUCT, pulseTC) == 15856 && offsetof(ME_CAL_STRUCT, padding) == 15864,
              "stored layout");
static_assert(std::is_trivially_copyable_v<ME_CAL_STRUCT> && std::is_standard_layout_v<ME_CAL_STRUCT>,
              "ME_CAL_STRUCT is its stored image");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "stored images are little-endian memory images");
