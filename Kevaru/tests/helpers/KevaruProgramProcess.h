#pragma once

#include "helpers/ProgramProcess.h"

// The field tester as a user starts it (see ProgramProcess).
class Program : public ProgramProcess
{
public:
    Program(const QString& root, const QStringList& extra = {})
        : ProgramProcess(QStringLiteral(KEVARU_BINARY), root, extra)
    {
    }
};
