#include "sim/SimPazzikConverters.h"

ErrorCodeString SimPazzikConverters::setAdcsEnabled(bool enabled)
{
    if (!fpgaOn)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA is off"));
    adcsOn = enabled;
    return ErrorCodeString();
}

ErrorCodeString SimPazzikConverters::setMclk(double fundamental, qint32 points)
{
    if (!fpgaOn)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA is off"));
    if ((fundamental != 50.0 && fundamental != 60.0) || points != pointsPerCycle)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No master clock for %1 Hz, %2 points").arg(fundamental).arg(points));
    lineHz = fundamental;
    return ErrorCodeString();
}

double SimPazzikConverters::recordRate() const
{
    // A lost clock still lets a record through now and then: the stream
    // never stands, yet a result's worth of records takes seconds.
    const double rate = clockLost ? lineHz * pointsPerCycle / 100 : lineHz * pointsPerCycle;
    return fpgaOn && adcsOn ? rate : 0.0;
}
