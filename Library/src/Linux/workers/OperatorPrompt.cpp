#include "Linux/workers/OperatorPrompt.h"

#include <QDebug>
#include <QHash>

namespace {
// The answer each wire name takes; the names are the protocol's, shared by
// every program.
const QHash<QString, OperatorPrompt::Answer>& answersByWireName()
{
    using P = OperatorPrompt;
    static const QHash<QString, P::Answer> table{
        {QStringLiteral("delay"), P::ContinueAnswer},
        {QStringLiteral("paused"), P::ContinueAnswer},
        {QStringLiteral("infoMsg"), P::InfoAnswer},
        {QStringLiteral("errorMsg"), P::ErrorAnswer},
        {QStringLiteral("measureErrorMsg"), P::ErrorAnswer},
        {QStringLiteral("waitForBool"), P::BoolAnswer},
        {QStringLiteral("waitForInt"), P::IntAnswer},
        {QStringLiteral("waitForDouble"), P::DoubleAnswer},
        {QStringLiteral("waitForString"), P::StringAnswer},
        {QStringLiteral("waitForMultiOption"), P::MultiOptionAnswer},
        {QStringLiteral("waitForCtRatioVrfy"), P::RatioVerificationAnswer},
        {QStringLiteral("waitForVtRatioVrfy"), P::RatioVerificationAnswer},
    };
    return table;
}
}

OperatorPrompt::OperatorPrompt(const QMap<qint32, QString>& wireNames, QObject* parent)
    : QObject(parent), names(wireNames), noPrompt(wireNames.isEmpty() ? 0 : wireNames.firstKey()),
      currentState(noPrompt)
{
}

OperatorPrompt::Answer OperatorPrompt::answerOf(const QString& wireName)
{
    return answersByWireName().value(wireName, NoAnswer);
}

QString OperatorPrompt::refusal(Answer answer)
{
    switch (answer) {
    case ContinueAnswer:
        return QStringLiteral("Not expecting continue signal");
    case InfoAnswer:
        return QStringLiteral("No info popup to close");
    case ErrorAnswer:
        return QStringLiteral("No error popup to close");
    case BoolAnswer:
        return QStringLiteral("Not expecting a boolean");
    case IntAnswer:
        return QStringLiteral("Not expecting an integer");
    case DoubleAnswer:
        return QStringLiteral("Not expecting a double");
    case StringAnswer:
        return QStringLiteral("Not expecting a string");
    case MultiOptionAnswer:
        return QStringLiteral("Not expecting a non-integer response");
    case RatioVerificationAnswer:
        return QStringLiteral("Expected response is incompatible with Ratio verification");
    case NoAnswer:
        break;
    }
    return QString();
}

QString OperatorPrompt::wireName(qint32 state) const
{
    return names.value(state, names.value(noPrompt));
}

void OperatorPrompt::open(qint32 state, const QString& message)
{
    if (!names.contains(state))
        qWarning() << Q_FUNC_INFO << "no wire name for wait state" << state;
    currentState = state;
    currentMessage = message;
    emit changed(currentState, currentMessage);
}

void OperatorPrompt::close()
{
    open(noPrompt, QString());
}

std::optional<qint32> OperatorPrompt::takeMultiOptionReply()
{
    std::optional<qint32> option;
    option.swap(pendingOption);
    return option;
}

ErrorCodeString OperatorPrompt::refusalUnlessOpenFor(Answer answer) const
{
    if (answer == NoAnswer || answerOf(names.value(currentState)) != answer)
        return ErrorCodeString(ERR_UNEXPECTED_RESPONSE, refusal(answer));
    return ErrorCodeString();
}

void OperatorPrompt::closeAnswered(Answer answer)
{
    const QString message = currentMessage;
    close();
    emit answered(answer, message);
}

ErrorCodeString OperatorPrompt::accept(Answer answer)
{
    const ErrorCodeString result = refusalUnlessOpenFor(answer);
    if (result.errorCode == ERR_NONE)
        closeAnswered(answer);
    return result;
}

ErrorCodeString OperatorPrompt::answerContinue()
{
    return accept(ContinueAnswer);
}

ErrorCodeString OperatorPrompt::answerInfo()
{
    return accept(InfoAnswer);
}

ErrorCodeString OperatorPrompt::answerError()
{
    return accept(ErrorAnswer);
}

ErrorCodeString OperatorPrompt::answerBool(bool value)
{
    return acceptKeeping(BoolAnswer, lastBool, value);
}

ErrorCodeString OperatorPrompt::answerInt(qint32 value)
{
    return acceptKeeping(IntAnswer, lastInt, value);
}

ErrorCodeString OperatorPrompt::answerDouble(double value)
{
    return acceptKeeping(DoubleAnswer, lastDouble, value);
}

ErrorCodeString OperatorPrompt::answerString(const QString& value)
{
    return acceptKeeping(StringAnswer, lastString, value);
}

ErrorCodeString OperatorPrompt::answerMultiOption(qint32 option)
{
    return acceptKeeping(MultiOptionAnswer, pendingOption, std::optional<qint32>(option));
}

ErrorCodeString OperatorPrompt::answerRatioVerification(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll)
{
    return acceptKeeping(RatioVerificationAnswer, lastRatio, RatioReply{reply, primary, secondary, copyToAll});
}
