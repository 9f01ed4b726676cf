#include "drivers/deviceDrivers/DinExchange.h"

struct DinExchange::Documents
{
};

DinExchange::DinExchange(V2gMessageLink& link, EvccSessionValues& session)
    : link(link), session(session), documents(std::make_unique<Documents>())
{
}

DinExchange::~DinExchange() = default;

ErrorCodeString DinExchange::dinSessionSetup()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinServiceDiscovery()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinServicePaymentSelection()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinContractAuthentication()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinChargeParameterDiscovery()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinCableCheck()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinPreCharge(double, double)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinPowerDelivery(bool)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinCurrentDemand(double, double)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinWeldingDetection()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

ErrorCodeString DinExchange::dinSessionStop()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("pending"));
}

