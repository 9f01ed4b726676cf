#pragma once

#include "Common/structs/CallbackTypes.h"

#include <QString>

#include <functional>

class Iu_MainWindow;
class Iu_Popup;

// The stock popups through which a main window asks the core's prompts of
// every program (a notice, an error, a yes or no question, a number or a
// text) and the window's answer signal each raises. The message is the
// core's plain text, shown as the text it is. The answer carries the
// callback `answered` gives at the moment of the answer (see
// CorePromptGate::answerTaken).
class CorePromptPopup
{
public:
    enum class Kind { Info, Error, YesNo, Int, Double, Text };

    CorePromptPopup() = delete;

    // yes and no: the accepting and the rejecting button of a question.
    static Iu_Popup* create(Iu_MainWindow* window, Kind kind, const QString& message,
                            const std::function<eLambda()>& answered, const QString& yes = QString(),
                            const QString& no = QString());
};
