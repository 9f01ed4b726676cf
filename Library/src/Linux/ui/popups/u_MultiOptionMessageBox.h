#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_MultiOptionMessageBox;

// A title, a message and three buttons whose texts the caller gives; the
// chosen button (0, 1 or 2) is sent through popupIntReply and is the result.
class u_MultiOptionMessageBox : public Iu_Popup
{
    Q_OBJECT

public:
    enum PopupIconType {
        POPUP_ICON_WARNING = 0,
        POPUP_ICON_INFORMATION = 1,
        POPUP_ICON_ERROR = 2,
        POPUP_ICON_SUCCESS = 3,
    };

    u_MultiOptionMessageBox(const QString& title, const QString& msg, const QString& btn1Text,
                            const QString& btn2Text, const QString& btn3Text, QWidget* parent = nullptr);
    ~u_MultiOptionMessageBox() override;

    void setPopupTitle(const QString& title);
    void setPopupMessage(const QString& msg) override;
    void setPopupIcon(PopupIconType iconType);

protected:
    void processKeyEvent(qint32 key) override;

private slots:
    void on_btn1_clicked();
    void on_btn2_clicked();
    void on_btn3_clicked();

private:
    void choose(qint32 option);

    Ui_u_MultiOptionMessageBox* ui;
};
