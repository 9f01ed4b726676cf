#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The prompt a program's core holds open for the operator, and the answers
// that close it. Each program has its own wait-state enumeration; the prompt
// knows the states by value and by their wire names, and the wire name tells
// which answer a state takes, so every program and every remote client
// reads one vocabulary ("waitForBool" takes a boolean, "paused" a continue).
//
// An answer that the open state does not take is refused with the system's
// text under ERR_UNEXPECTED_RESPONSE and changes nothing; one it takes closes
// the prompt and keeps the value for the procedure that asked. Everything
// runs on the owning core's thread.
class OperatorPrompt : public QObject
{
    Q_OBJECT

public:
    enum Answer {
        NoAnswer,
        ContinueAnswer,
        InfoAnswer,
        ErrorAnswer,
        BoolAnswer,
        IntAnswer,
        DoubleAnswer,
        StringAnswer,
        MultiOptionAnswer,
        RatioVerificationAnswer,
    };
    Q_ENUM(Answer)

    // A ratio verification answer: the popup's reply code, the nameplate
    // ratio and whether it holds for the phases still to come.
    struct RatioReply
    {
        qint32 reply = 0;
        qint32 primary = 0;
        qint32 secondary = 0;
        bool copyToAll = false;
    };

    // The wire names of the program's wait states by value; the lowest value
    // is the state in which no prompt is open.
    explicit OperatorPrompt(const QMap<qint32, QString>& wireNames, QObject* parent = nullptr);

    template<typename E>
    static QMap<qint32, QString> wireNameTable(const QList<E>& states, const QStringList& names)
    {
        QMap<qint32, QString> table;
        for (int i = 0; i < states.size() && i < names.size(); ++i)
            table.insert(qint32(states.at(i)), names.at(i));
        return table;
    }

    // The answer that a wait state with this wire name takes.
    static Answer answerOf(const QString& wireName);
    // The system's refusal text for an answer that the open state does not take.
    static QString refusal(Answer answer);

    void open(qint32 state, const QString& message);
    void close();

    bool isOpen() const { return currentState != noPrompt; }
    qint32 state() const { return currentState; }
    const QString& message() const { return currentMessage; }
    QString wireName() const { return wireName(currentState); }
    QString wireName(qint32 state) const;

    // The values of the answers last accepted.
    bool boolReply() const { return lastBool; }
    qint32 intReply() const { return lastInt; }
    double doubleReply() const { return lastDouble; }
    const QString& stringReply() const { return lastString; }
    const RatioReply& ratioVerificationReply() const { return lastRatio; }
    // The option chosen since the last call, once.
    std::optional<qint32> takeMultiOptionReply();

public slots:
    ErrorCodeString answerContinue();
    ErrorCodeString answerInfo();
    ErrorCodeString answerError();
    ErrorCodeString answerBool(bool value);
    ErrorCodeString answerInt(qint32 value);
    ErrorCodeString answerDouble(double value);
    ErrorCodeString answerString(const QString& value);
    ErrorCodeString answerMultiOption(qint32 option);
    ErrorCodeString answerRatioVerification(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll);

signals:
    // After every open and close, before the answer's caller hears of it.
    // The core mirrors it into the status it publishes: connect it directly.
    void changed(qint32 state, const QString& message);
    // After an answer closed the prompt and its value was kept, with the
    // text the prompt had.
    void answered(OperatorPrompt::Answer answer, const QString& message);

private:
    // Success when the open state takes the answer, else its refusal.
    ErrorCodeString refusalUnlessOpenFor(Answer answer) const;
    void closeAnswered(Answer answer);
    // Closes the prompt when the open state takes the answer.
    ErrorCodeString accept(Answer answer);
    // The same, keeping the answer's value first.
    template<typename T>
    ErrorCodeString acceptKeeping(Answer answer, T& kept, const T& value)
    {
        const ErrorCodeString result = refusalUnlessOpenFor(answer);
        if (result.errorCode == ERR_NONE) {
            kept = value;
            closeAnswered(answer);
        }
        return result;
    }

    const QMap<qint32, QString> names;
    const qint32 noPrompt;
    qint32 currentState;
    QString currentMessage;

    bool lastBool = false;
    qint32 lastInt = 0;
    double lastDouble = 0.0;
    QString lastString;
    std::optional<qint32> pendingOption;
    RatioReply lastRatio;
};
