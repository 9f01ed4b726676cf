#include "EVCC.h"

#include <utility>

EVCC::EVCC(SlacStarter::Options slacOptions) : slac(std::move(slacOptions)) {}

ErrorCodeString EVCC::startSlac()
{
    return SlacStarter(slac).start(cancelRequested);
}
