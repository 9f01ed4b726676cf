/*
 * Runs the nameplate ratio tests in two steps and lets finished results be corrected. The first
 * call of process prompts for the ratio and moves the sub-state on; the next one hands over to
 * finish, which fills in the active result, has it graded and ends the test, going on to matching
 * tests if the answer is to be copied. Corrections look up a stored result and bring the active
 * one into line when it is the same test. Everything works in place on the bench's unit status, so
 * references to the active result may show another test once the engine has moved on.
 */
#include "workers/VerificationProcedures.h"

#include "workers/CtTestProcedures.h"
#include "workers/I_KevaruBench.h"

#include <QDebug>

namespace {
using S = KevaruStatus;

// An empty text stands for a valid ratio; grade tests for just that.
template<typename Ratio>
QString ratioError(const Ratio& ofRecord)
{
    const ErrorCodeString valid = ofRecord.isValid(false);
    return valid.errorCode == ERR_NONE ? QString() : valid.errorString;
}

// The shared rule of both gradings.
template<typename Result, typename Ratio>
void grade(Result& r, const Ratio& ofRecord)
{
    // Failing is the starting point, so each error branch need only set its text. A plain mismatch
    // fails with the text left empty: against 600:5 on record, an entry of 400:5 fails without an
    // error, while a primary of -1 fails with one.
    r.passed = false;
    r.testError.clear();
    const QString invalid = ratioError(ofRecord);
    if (!invalid.isEmpty())
        r.testError = QStringLiteral("Database ratio is invalid: ") + invalid;
    else if (r.nameplateRatioPrimary < 0)
        r.testError = QStringLiteral("Primary should not be negative.");
    else if (r.nameplateRatioSecondary < 0)
        r.testError = QStringLiteral("Secondary should not be negative.");
    else
        r.passed = ofRecord.priNoml == double(r.nameplateRatioPrimary)
                   && ofRecord.secNoml == double(r.nameplateRatioSecondary);
}
}

void VerificationProcedures::gradeCt(CtTestResult& r, const CtRatio& ofRecord)
{
    // A result of another type is left untouched, its earlier verdict and error included.
    if (r.testType != TestSetup::CtVerification) {
        qWarning() << Q_FUNC_INFO << "Not a CT Verification test";
        return;
    }
    grade(r, ofRecord);
}

void VerificationProcedures::gradeVt(VtTestResult& r, const VtRatio& ofRecord)
{
    if (r.testType != TestSetup::VtVerification) {
        qWarning() << Q_FUNC_INFO << "Not a VT Verification test";
        return;
    }
    grade(r, ofRecord);
}

// Grades the active result in place against the default ratio of the station's CT or VT on the
// active setup's phase. The nameplate values must be in the result before this is called.
void VerificationProcedures::gradeActive(Kind kind)
{
    // The queue holds phases 0 to 2 only; a stray one is read as the nearest.
    const int phase = qBound(0, bench.unitStatus().activeTestSetup.phase, 2);
    GenTestResult& active = bench.unitStatus().activeTestResult;
    if (kind == Kind::Ct)
        gradeCt(active.castAsCtTestResult(), bench.unitStatus().stationInfo.ct[phase].getDefaultRatio());
    else
        gradeVt(active.castAsVtTestResult(), bench.unitStatus().stationInfo.vt[phase].getDefaultRatio());
}

void VerificationProcedures::process(Kind kind)
{
    const bool ct = kind == Kind::Ct;
    GenTestResult& active = bench.unitStatus().activeTestResult;
    // Clamped because it serves as an array index below. The prompt shows it plus one, so phase 0
    // asks for CT #1.
    const int phase = ct ? qBound(0, int(active.castAsCtTestResult().phase), 2)
                         : qBound(0, int(active.castAsVtTestResult().phase), 2);
    // This check and the VT one below run on each call, so they also apply when the reply is about
    // to be read. A CT test needs a selected station, a VT test a serial number for its own phase.
    if (ct && bench.unitStatus().stationInfo.recordKey == 0) {
        qWarning() << Q_FUNC_INFO << "No MeterStation selected, skipping CT verification test.";
        bench.sequenceEngine().skip();
        return;
    }
    if (!ct && bench.unitStatus().stationInfo.vt[phase].vtSerial.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "No VT serial, skipping VT verification test for this phase.";
        bench.sequenceEngine().skip();
        return;
    }
    switch (bench.subState()) {
    case VRFY_ASK_RATIO:
        bench.setPrompt(ct ? S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY : S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY,
                        QStringLiteral("Enter %1 #%2 Nameplate Ratio").arg(ct ? "CT" : "VT").arg(phase + 1));
        // The next call goes straight to finish, which reads the reply without waiting for one.
        bench.setSubState(VRFY_FINISH);
        return;
    case VRFY_FINISH:
        finish(kind);
        return;
    default:
        qWarning() << Q_FUNC_INFO << (ct ? "Invalid Ct Verification state" : "Invalid Vt Verification state");
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Sequence canceled!"));
        return;
    }
}

void VerificationProcedures::finish(Kind kind)
{
    const bool ct = kind == Kind::Ct;
    // Held in a copy, because the one answer serves every turn of the loop below.
    const OperatorPrompt::RatioReply reply = bench.operatorPrompt().ratioVerificationReply();
    // 1 brings an entered ratio and -1 says that it could not be read; any other value cancels the
    // sequence.
    if (reply.reply != 1 && reply.reply != -1) {
        bench.sequenceEngine().cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
        return;
    }
    const TestSetup::TestType type = ct ? TestSetup::CtVerification : TestSetup::VtVerification;
    // Each turn completes one test. The loop ends when the active test is of another type, when
    // the answer is not to be copied, or when no further test with the same index and iteration is
    // found.
    for (;;) {
        GenTestResult& active = bench.unitStatus().activeTestResult;
        if (active.testType() != type)
            return;
        // Index, iteration and the look at the queue are taken before finishTest, since afterwards
        // active may refer to a different test.
        const qint32 index = active.testIndex();
        const qint32 iteration = active.testIteration();
        const bool hasTestInQueue = !bench.sequenceEngine().queue().isEmpty() && bench.sequenceEngine().queue().first().testIndex == index
                                    && bench.sequenceEngine().queue().first().testIterations == iteration;
        const auto setNameplate = [&](auto& r, qint32 primary, qint32 secondary) {
            r.nameplateRatioPrimary = primary;
            r.nameplateRatioSecondary = secondary;
        };
        // gradeActive is left out here because grading clears testError and would wipe the message
        // set below. The nameplate gets the values of a default ratio instead of an entry.
        if (reply.reply == -1) {
            if (ct)
                setNameplate(active.castAsCtTestResult(), qint32(CtRatio().priNoml), qint32(CtRatio().secNoml));
            else
                setNameplate(active.castAsVtTestResult(), qint32(VtRatio().priNoml), qint32(VtRatio().secNoml));
            active.passed() = false;
            active.testError() = QStringLiteral("Unable to Verify");
        } else {
            if (ct)
                setNameplate(active.castAsCtTestResult(), reply.primary, reply.secondary);
            else
                setNameplate(active.castAsVtTestResult(), reply.primary, reply.secondary);
            gradeActive(kind);
        }
        // Cleared before finishTest, so that the new result already counts as unsaved when the
        // engine moves on.
        bench.unitStatus().resultsSaved = false;
        bench.sequenceEngine().finishTest();
        GenTestResult& next = bench.unitStatus().activeTestResult;
        const bool isLastPhase = bench.sequenceEngine().queue().isEmpty() && next.testType() != TestSetup::TestTypeUnknown
                                 && next.testIndex() == index && next.testIteration() == iteration;
        // Copying goes on if the queue's head was the same test before this one finished, or if
        // the queue is now empty but the active result still has the same index and iteration.
        if (!reply.copyToAll || !(hasTestInQueue || isLastPhase))
            return;
    }
}

namespace {
// Rewrites the first stored result with this type, index and iteration, and calls gradeActive if
// the active result carries the same three. The caller selects the phase by passing that phase's
// list. Without a match it returns an error and changes nothing.
template<typename Results, typename Ratio, typename Grade>
ErrorCodeString correct(bool& resultsSaved, Results& stored, GenTestResult& active, TestSetup::TestType type,
                        qint32 index, qint32 iteration, quint8 phase, const Ratio& ofRecord, const Ratio& corrected,
                        Grade gradeActive)
{
    for (auto& r : stored) {
        if (r.testType != type || r.testIndex != index || r.testIteration != iteration)
            continue;
        r.nameplateRatioPrimary = qint32(corrected.priNoml);
        r.nameplateRatioSecondary = qint32(corrected.secNoml);
        // Both ratios were validated by the caller, so comparing them is enough: with 600:5 on
        // record, a correction to 600:5 passes and one to 400:5 fails, in both cases with the
        // error text cleared.
        r.passed = corrected.priNoml == ofRecord.priNoml && corrected.secNoml == ofRecord.secNoml;
        r.testError.clear();
        if (active.testType() == type && active.testIndex() == index && active.testIteration() == iteration)
            gradeActive(corrected);
        resultsSaved = false;
        return ErrorCodeString();
    }
    Q_UNUSED(phase)
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown record key!"));
}
}

ErrorCodeString VerificationProcedures::passFailCt(qint32 index, qint32 iteration, quint8 phase,
                                                   const CtRatio& corrected)
{
    // Must come before phase is used as an index. An invalid phase is refused here, not clamped as
    // in gradeActive, so a correction cannot land on a neighbouring phase.
    if (phase > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase"));
    const CtRatio ofRecord = bench.unitStatus().stationInfo.ct[phase].getDefaultRatio();
    // Each check runs only if the one before it passed, and the first error is returned. Nothing
    // is written until all have passed.
    ErrorCodeString check = CtTestProcedures::betweenTests(
        bench.unitStatus(), QStringLiteral("You can only change CT Verification results between tests or at the end of the sequence"));
    if (check.errorCode == ERR_NONE)
        check = ofRecord.isValid(false);
    if (check.errorCode == ERR_NONE)
        check = corrected.isValid(false);
    if (check.errorCode != ERR_NONE)
        return check;
    GenTestResult& active = bench.unitStatus().activeTestResult;
    return correct(bench.unitStatus().resultsSaved, bench.unitStatus().stationSequenceResults.ctSequenceResult[phase].results, active,
                   TestSetup::CtVerification, index, iteration, phase, ofRecord, corrected,
                   [&](const CtRatio& c) {
                       CtTestResult& r = active.castAsCtTestResult();
                       // correct does not compare the active result's phase, so the same test on
                       // another phase is turned away here.
                       if (r.phase != phase)
                           return;
                       r.nameplateRatioPrimary = qint32(c.priNoml);
                       r.nameplateRatioSecondary = qint32(c.secNoml);
                       gradeActive(Kind::Ct);
                   });
}

// The VT counterpart of passFailCt, with the same order of checks, working on the phase's VT ratio
// and VT results.
ErrorCodeString VerificationProcedures::passFailVt(qint32 index, qint32 iteration, quint8 phase,
                                                   const VtRatio& corrected)
{
    if (phase > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase"));
    const VtRatio ofRecord = bench.unitStatus().stationInfo.vt[phase].getDefaultRatio();
    ErrorCodeString check = CtTestProcedures::betweenTests(
        bench.unitStatus(), QStringLiteral("You can only change VT Verification results between tests or at the end of the sequence"));
    if (check.errorCode == ERR_NONE)
        check = ofRecord.isValid(false);
    if (check.errorCode == ERR_NONE)
        check = corrected.isValid(false);
    if (check.errorCode != ERR_NONE)
        return check;
    GenTestResult& active = bench.unitStatus().activeTestResult;
    // The callback runs inside this call and at most once, so capturing active by reference is
    // sound.
    return correct(bench.unitStatus().resultsSaved, bench.unitStatus().stationSequenceResults.vtSequenceResult[phase].results, active,
                   TestSetup::VtVerification, index, iteration, phase, ofRecord, corrected,
                   [&](const VtRatio& c) {
                       VtTestResult& r = active.castAsVtTestResult();
                       if (r.phase != phase)
                           return;
                       r.nameplateRatioPrimary = qint32(c.priNoml);
                       r.nameplateRatioSecondary = qint32(c.secNoml);
                       // Grading comes after both nameplate values are set, because it compares
                       // them with the record.
                       gradeActive(Kind::Vt);
                   });
}
