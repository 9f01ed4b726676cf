#include "drivers/deviceDrivers/Iso1Exchange.h"

struct Iso1Exchange::Documents
{
};

Iso1Exchange::Iso1Exchange(V2gMessageLink& link, EvccSessionValues& session)
    : link(link), session(session), documents(std::make_unique<Documents>())
{
}

Iso1Exchange::~Iso1Exchange() = default;

ErrorCodeString Iso1Exchange::iso1SessionSetup()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1ServiceDiscovery()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1ServicePaymentSelection()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1Authorization()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1ChargeParameterDiscovery()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1CableCheck()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1PreCharge(double, double)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1PowerDelivery(bool)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1CurrentDemand(double, double)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1WeldingDetection()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString Iso1Exchange::iso1SessionStop()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

