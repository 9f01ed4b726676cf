#pragma once

#include "Common/structs/CallbackTypes.h"

#include <QString>

#include <memory>

// The rule by which a main window turns the core's prompt (a wait state and
// its message, repeated in every status) into at most one popup.
//
// A prompt that equals the one last handled opens nothing. A popup closed
// without an answer lets the next status ask afresh. A popup that sent its
// answer keeps the prompt in place until the core has taken the answer:
// statuses sent before that still carry the question and must not ask it
// again. Once the core's reply to the answer has come back, every later
// status is newer than the answer, so the same question asked again opens
// again. An answer of a popup that a newer prompt replaced changes nothing.
class CorePromptGate
{
public:
    explicit CorePromptGate(int noneState = 0);

    // Whether a status with this prompt needs a new popup (the old one, if
    // any, goes); the prompt is then the one handled.
    bool isNewPrompt(int waitState, const QString& message);

    // The number of the prompt now handled, for popupFinished.
    quint64 currentPrompt() const;
    // The popup of prompt number `prompt` closed, answered or not.
    void popupFinished(quint64 prompt);
    // The callback to send with the answer of the current prompt's popup.
    eLambda answerTaken();

    int lastWaitState() const;

private:
    struct State
    {
        int noneState = 0;
        int waitState = 0;
        QString message;
        quint64 prompt = 0;
        bool answered = false;
    };
    std::shared_ptr<State> state;
};
