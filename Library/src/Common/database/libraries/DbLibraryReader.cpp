/*
 * Binds each library type that owns child rows to the member that receives them, the child table
 * and the column holding the parent's key, and leaves the reading to the shared row reader.
 */
#include "DbLibraryReader.h"

bool DbLibraryReader::readChildren(CtLibrary& library)
{
    return reader.readChildren(library, &CtLibrary::ctRatios, QStringLiteral("CtLibraryRatio"),
                               QStringLiteral("ctLibraryKey"));
}

bool DbLibraryReader::readChildren(VtLibrary& library)
{
    return reader.readChildren(library, &VtLibrary::vtRatios, QStringLiteral("VtLibraryRatio"),
                               QStringLiteral("vtLibraryKey"));
}

bool DbLibraryReader::readChildren(EvseChargerLibrary& library)
{
    return reader.readChildren(library, &EvseChargerLibrary::ports, QStringLiteral("EvseChargerLibraryPort"),
                               QStringLiteral("evseChargerLibraryKey"));
}

