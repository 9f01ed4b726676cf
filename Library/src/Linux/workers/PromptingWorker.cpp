/*
 * Passes the operator's answers to the prompt and reports the outcome to whoever sent them. Each
 * slot hands its value to the matching answer method of the prompt, and the result of that call
 * goes straight to callReturnLambda(), so a refused answer reaches the requester the same way as
 * an accepted one. The prompt's answered signal takes a separate path, to promptAnswered().
 */
#include "Linux/workers/PromptingWorker.h"

PromptingWorker::PromptingWorker(const QString& name, const QMap<qint32, QString>& waitStateNames, QObject* parent)
    : ThreadedWorker(name, parent), prompt(waitStateNames, this)
{
    // Direct, so promptAnswered() runs inside the emission and has finished before the prompt goes
    // on. The virtual call is made at that moment and reaches the derived core's override.
    connect(
        &prompt, &OperatorPrompt::answered, this,
        [this](OperatorPrompt::Answer answer, const QString& message) { promptAnswered(answer, message); },
        Qt::DirectConnection);
}

// Does nothing, so a core without further work on an answer need not override it.
void PromptingWorker::promptAnswered(OperatorPrompt::Answer, const QString&) {}

void PromptingWorker::userInputContinue(const eLambda& retLambda)
{
    callReturnLambda(prompt.answerContinue(), retLambda);
}

void PromptingWorker::infoPopupClosed(const eLambda& retLambda)
{
    callReturnLambda(prompt.answerInfo(), retLambda);
}

void PromptingWorker::errorPopupClosed(const eLambda& retLambda)
{
    callReturnLambda(prompt.answerError(), retLambda);
}

void PromptingWorker::yesNoPopupClosed(bool userInput, const eLambda& retLambda)
{
    callReturnLambda(prompt.answerBool(userInput), retLambda);
}

void PromptingWorker::intInputPopupClosed(qint32 userInput, const eLambda& retLambda)
{
    callReturnLambda(prompt.answerInt(userInput), retLambda);
}

void PromptingWorker::doubleInputPopupClosed(double userInput, const eLambda& retLambda)
{
    callReturnLambda(prompt.answerDouble(userInput), retLambda);
}

void PromptingWorker::textInputPopupClosed(const QString& userInput, const eLambda& retLambda)
{
    callReturnLambda(prompt.answerString(userInput), retLambda);
}

void PromptingWorker::multiOptionPopupClosed(qint32 userInput, const eLambda& retLambda)
{
    callReturnLambda(prompt.answerMultiOption(userInput), retLambda);
}

void PromptingWorker::ratioVerificationPopupClosed(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll,
                                                   const eLambda& retLambda)
{
    callReturnLambda(prompt.answerRatioVerification(reply, primary, secondary, copyToAll), retLambda);
}
