#pragma once

#include "Common/structs/ErrorCodeString.h"

// The outcome of one of a test machine's checks: pass, or what the failure
// does to the run (a prompt the user can answer, the end of this test, the
// end of the whole sequence).
struct EvseCheck
{
    enum Action { Pass, Prompt, CancelTest, CancelSequence };

    static EvseCheck pass() { return {}; }
    static EvseCheck prompt(const QString& text) { return {Prompt, ErrorCodeString(ERR_CUSTOM_MSG, text)}; }
    static EvseCheck cancelTest(qint32 code, const QString& text) { return {CancelTest, ErrorCodeString(code, text)}; }
    static EvseCheck cancelSequence(const QString& text)
    {
        return {CancelSequence, ErrorCodeString(ERR_INTERNAL, text)};
    }
    bool passed() const { return action == Pass; }

    Action action = Pass;
    ErrorCodeString error;
};
