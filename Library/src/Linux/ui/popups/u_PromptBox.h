#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_PromptBox;

// Asks the operator for one value (an integer, a decimal number or a text)
// typed on the keypad; ENTER sends it through the reply signal of its kind and
// closes the popup. A numeric prompt does not accept a text that is no number:
// it stays open with the text selected for retyping.
class u_PromptBox : public Iu_Popup
{
    Q_OBJECT

public:
    enum Type { INT_REPLY = 0, DOUBLE_REPLY = 1, STRING_REPLY = 2 };

    u_PromptBox(const QString& msg, Type type, QWidget* parent = nullptr);
    ~u_PromptBox() override;

    void setDefaultValue(const QString& text);
    void setPopupMessage(const QString& msg) override;

protected:
    void processKeyEvent(qint32 key) override;

private slots:
    void on_btnEnter_clicked();

private:
    bool sendReply();

    Ui_u_PromptBox* ui;
    Type mType;
};
