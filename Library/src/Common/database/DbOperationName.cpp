/*
 * Replaces the class name that ends in "Store" with "DatabaseHandle" in a signature.
 */
#include "DbOperationName.h"

namespace {
bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}

QByteArray DbOperationName::shown(const char* signature)
{
    QByteArray name(signature);
    const int store = name.indexOf("Store::");
    if (store < 0)
        return name;
    // For "Meter StationStore::getMeter", store is 13 and start moves back to 6, so 12 characters
    // are replaced.
    int start = store;
    while (start > 0 && isIdentifierChar(name.at(start - 1)))
        --start;
    return name.replace(start, store + int(qstrlen("Store")) - start, "DatabaseHandle");
}
