#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// An error a worker reported while a test ran: which worker ("CCM", "GFCI",
// "PERIF") and what. The source decides which worker "Try again" asks to
// leave its error state.
class SeqError
{
public:
    SeqError() = default;
    SeqError(const QString& source, const ErrorCodeString& error) : source(source), error(error) {}

    QString source;
    ErrorCodeString error;
};
