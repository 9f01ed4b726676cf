#include "CorePromptGate.h"

CorePromptGate::CorePromptGate(int noneState) : state(std::make_shared<State>())
{
    state->noneState = noneState;
    state->waitState = noneState;
}

bool CorePromptGate::isNewPrompt(int waitState, const QString& message)
{
    if (waitState == state->waitState && message == state->message)
        return false;
    state->waitState = waitState;
    state->message = message;
    ++state->prompt;
    state->answered = false;
    return true;
}

quint64 CorePromptGate::currentPrompt() const
{
    return state->prompt;
}

void CorePromptGate::popupFinished(quint64 prompt)
{
    if (prompt == state->prompt && !state->answered)
        state->waitState = state->noneState;
}

eLambda CorePromptGate::answerTaken()
{
    state->answered = true;
    const quint64 prompt = state->prompt;
    std::weak_ptr<State> weak = state;
    return [weak, prompt](ErrorCodeString) {
        const std::shared_ptr<State> live = weak.lock();
        if (live && live->prompt == prompt)
            live->waitState = live->noneState;
    };
}

int CorePromptGate::lastWaitState() const
{
    return state->waitState;
}
