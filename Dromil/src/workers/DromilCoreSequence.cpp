// The core's requests around the charger tests: the sequencer's slots, the
// popups' answers, hand grading and saving.
#include "workers/DromilCore.h"

#include "Common/database/DatabaseHandle.h"
#include "workers/sequencer/EvseResultSaving.h"
#include "workers/sequencer/EvseRunControl.h"

#include <QDebug>

using S = DromilStatus;

void DromilCore::promptAnswered(OperatorPrompt::Answer answer, const QString&)
{
    if (answer == OperatorPrompt::ContinueAnswer)
        runControl->continued();
}

// Results stopped coming: the runs left carry that reason, not a skip.
void DromilCore::metrologyMissing()
{
    runControl->metrologyStopped(
        ErrorCodeString(ERR_MET_ISSUE, QStringLiteral("Metrology stopped delivering results. Canceling sequence test.")));
}

void DromilCore::samplesLost()
{
    runControl->samplesLost();
}

void DromilCore::gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda)
{
    answer(runControl->gotoSequenceMode(sequence), retLambda);
}

void DromilCore::redoTest(qint32 index, qint32 iteration, qint32, quint8, const eLambda& retLambda)
{
    answer(runControl->redoTest(index, iteration), retLambda);
}

void DromilCore::skipCurrentTest(const eLambda& retLambda)
{
    answer(runControl->skipCurrentTest(), retLambda);
}

void DromilCore::cancelCurrentTest(const ErrorCodeString& testError, const eLambda& retLambda)
{
    answer(runControl->cancelCurrentTest(testError), retLambda);
}

void DromilCore::cancelSequence(const ErrorCodeString& testError, const eLambda& retLambda)
{
    answer(runControl->cancelSequence(testError), retLambda);
}

void DromilCore::testingError(const QString& source, const ErrorCodeString& error)
{
    runControl->testingError(source, error);
}

void DromilCore::testResultPopupClosed(double unitPrice, double kwhDelivered, double totalSale, const eLambda& retLambda)
{
    if (status.userInputState != S::EV_WAIT_FOR_TEST_RESULT_REPLY) {
        answer(ErrorCodeString(ERR_UNEXPECTED_RESPONSE, QStringLiteral("No test result popup to close")), retLambda);
        return;
    }
    prompt.close();
    EvseRunState& run = runControl->run();
    run.unitPriceReply = unitPrice;
    run.kwhDelReply = kwhDelivered;
    run.totalSaleReply = totalSale;
    answer(ErrorCodeString(), retLambda);
}

void DromilCore::testVehiclePopupClosed(const CompanyVehicleLibrary& vehicle, const eLambda& retLambda)
{
    if (status.userInputState != S::EV_WAIT_FOR_TEST_VEHICLE_REPLY) {
        answer(ErrorCodeString(ERR_UNEXPECTED_RESPONSE, QStringLiteral("No test vehicle info popup to close")), retLambda);
        return;
    }
    prompt.close();
    status.lastMitmCarInfo = vehicle;
    answer(ErrorCodeString(), retLambda);
}

void DromilCore::passFailEvseTestResult(qint32 index, qint32 iteration, double pricePerKWh, double energyWh,
                                        double sale, const eLambda& retLambda)
{
    if (status.operatingMode == S::EV_MODE_SEQUENCE && status.userInputState != S::EV_WAIT_DELAY
        && status.userInputState != S::EV_WAIT_PAUSED) {
        answer(ErrorCodeString(ERR_BUSY, QStringLiteral("You can only set test results between tests or at the end of the sequence!")),
               retLambda);
        return;
    }
    EvseTestResult result = status.evseSequenceResult.getResult(index, iteration);
    if (result.testType == TestSetup::TestTypeUnknown) {
        answer(ErrorCodeString(ERR_BUSY, QStringLiteral("Unknown test result!")), retLambda);
        return;
    }
    result.pricePerKWh = pricePerKWh;
    result.evseEnergyReading = energyWh;
    result.evseSalesAmount = sale;
    result.calculateAndAssessLoadResult();
    const ErrorCodeString invalid = result.isValid(false);
    if (invalid.errorCode != ERR_NONE) {
        answer(invalid, retLambda);
        return;
    }
    status.evseSequenceResult.appendTestResult(result);
    status.lastUnitPriceUsed = pricePerKWh;
    status.resultsSaved = false;
    answer(ErrorCodeString(), retLambda);
}

void DromilCore::saveTestResults(const eLambda& retLambda)
{
    qInfo() << Q_FUNC_INFO;
    const QDateTime now = options.now();
    if (status.operatingMode != S::EV_MODE_IDLE) {
        answer(ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot save sequence data while test is in progress.")),
               retLambda);
        return;
    }
    if (status.evseSequenceResult.results.isEmpty()) {
        answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot save an empty site sequence results!")), retLambda);
        return;
    }
    EvseCharger charger = status.chargerInfo;
    EvsePort port = status.portInfo;
    if (charger.chargerSerial.isEmpty()) {
        const EvseCharger temporary =
            EvseResultSaving::temporaryCharger(charger, DatabaseHandle::generateUniqueKey(), prefs.userName, now);
        const ErrorCodeString saved = db->saveEvseCharger(temporary);
        if (saved.errorCode != ERR_NONE) {
            answer(saved, retLambda);
            return;
        }
        charger = temporary;
        if (!charger.ports.isEmpty())
            port = charger.ports.first();
        status.chargerInfo = charger;
        status.portInfo = port;
    }
    EvseSequenceResult copy = status.evseSequenceResult;
    EvseResultSaving::stamp(copy, charger, port, prefs.userName, now, [] { return DatabaseHandle::generateUniqueKey(); });
    const ErrorCodeString saved = db->saveEvseSequenceResult(copy);
    if (saved.errorCode == ERR_NONE) {
        status.resultsSaved = true;
        status.evseSequenceResult = copy;
    }
    answer(saved, retLambda);
}
