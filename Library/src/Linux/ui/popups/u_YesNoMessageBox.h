#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_YesNoMessageBox;

// A question with two buttons whose texts the caller gives: the first accepts
// the popup (result 1), the second rejects it (result 0).
class u_YesNoMessageBox : public Iu_Popup
{
    Q_OBJECT

public:
    u_YesNoMessageBox(const QString& msg, const QString& btnTxtYes, const QString& btnTxtNo,
                      QWidget* parent = nullptr, bool focus1stButton = true);
    ~u_YesNoMessageBox() override;

    void changeButtonText(const QString& btnTxtYes, const QString& btnTxtNo);
    void setPopupMessage(const QString& msg) override;

protected:
    void processKeyEvent(qint32 key) override;

private:
    Ui_u_YesNoMessageBox* ui;
};
