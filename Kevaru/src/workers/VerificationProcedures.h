#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/results/CtTestResult.h"
#include "Common/structs/db/results/VtTestResult.h"

class I_KevaruBench;

// The CT and VT nameplate verifications of the sequence engine: the user
// reads the transformer's ratio and enters it, and the test passes when it
// equals the ratio on record for that phase. One answer may complete the
// same test on the following phases. Also the grading and the operator's
// corrections of finished results.
class VerificationProcedures
{
public:
    enum State : qint32 {
        VRFY_ASK_RATIO,
        VRFY_FINISH,
    };
    enum class Kind { Ct, Vt };

    explicit VerificationProcedures(I_KevaruBench& bench) : bench(bench) {}

    void processCtVerificationTest() { process(Kind::Ct); }
    void processVtVerificationTest() { process(Kind::Vt); }

    // Grade in place against the ratio of record.
    static void gradeCt(CtTestResult& result, const CtRatio& ofRecord);
    static void gradeVt(VtTestResult& result, const VtRatio& ofRecord);

    ErrorCodeString passFailCt(qint32 index, qint32 iteration, quint8 phase, const CtRatio& corrected);
    ErrorCodeString passFailVt(qint32 index, qint32 iteration, quint8 phase, const VtRatio& corrected);

private:
    void process(Kind kind);
    void finish(Kind kind);
    void gradeActive(Kind kind);

    I_KevaruBench& bench;
};
