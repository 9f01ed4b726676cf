#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_MessageBox;

// A notice of one of four kinds with a single ENTER button; it can close
// itself after a time-out. Its modal run always ends accepted.
class u_MessageBox : public Iu_Popup
{
    Q_OBJECT

public:
    enum Type { CONTINUE = 0, INFORMATION = 1, ERROR = 2, SUCCESS = 3 };

    u_MessageBox(const QString& msg, Type type, QWidget* parent = nullptr);
    ~u_MessageBox() override;

    void setMessageBoxType(Type type);
    // 1 ms or more closes the notice after that long; less keeps it until ENTER.
    void setTimeout(qint32 timeoutMs);
    void setPopupMessage(const QString& msg) override;

protected:
    void processKeyEvent(qint32 key) override;

private:
    Ui_u_MessageBox* ui;
};
