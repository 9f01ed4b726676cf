#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Linux/workers/OperatorPrompt.h"

#include <QMap>
#include <QString>

// A program's core: the worker that holds the operator prompt. The window
// and the JSON connections send their answers to the slots here, each with a
// completion callback; the prompt takes or refuses the answer and the
// callback hears which, in the requester's thread. A core that does more
// when a prompt is answered says so in promptAnswered().
class PromptingWorker : public ThreadedWorker
{
    Q_OBJECT

public:
    // waitStateNames: the program's wait states by value and wire name.
    PromptingWorker(const QString& name, const QMap<qint32, QString>& waitStateNames, QObject* parent = nullptr);

public slots:
    void userInputContinue(const eLambda& retLambda);
    void infoPopupClosed(const eLambda& retLambda);
    void errorPopupClosed(const eLambda& retLambda);
    void yesNoPopupClosed(bool userInput, const eLambda& retLambda);
    void intInputPopupClosed(qint32 userInput, const eLambda& retLambda);
    void doubleInputPopupClosed(double userInput, const eLambda& retLambda);
    void textInputPopupClosed(const QString& userInput, const eLambda& retLambda);
    void multiOptionPopupClosed(qint32 userInput, const eLambda& retLambda);
    void ratioVerificationPopupClosed(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll,
                                      const eLambda& retLambda);

protected:
    // After an answer closed the prompt, with the text the prompt had.
    virtual void promptAnswered(OperatorPrompt::Answer answer, const QString& message);

    OperatorPrompt prompt;
};
