#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_YesNoCancelMessageBox;

// A question with YES, NO and CANCEL (results 0, 1 and -1) and a title and
// icon that the caller can change while it is shown.
class u_YesNoCancelMessageBox : public Iu_Popup
{
    Q_OBJECT

public:
    enum PopupIconType {
        POPUP_ICON_WARNING = 0,
        POPUP_ICON_INFORMATION = 1,
        POPUP_ICON_ERROR = 2,
        POPUP_ICON_SUCCESS = 3,
    };

    u_YesNoCancelMessageBox(const QString& title, const QString& msg, QWidget* parent = nullptr);
    ~u_YesNoCancelMessageBox() override;

    void setPopupTitle(const QString& title);
    void setPopupMessage(const QString& msg) override;
    void setPopupIcon(PopupIconType iconType);

protected:
    void processKeyEvent(qint32 key) override;

private slots:
    void on_btnYes_clicked();
    void on_btnNo_clicked();
    void on_btnCancel_clicked();

private:
    Ui_u_YesNoCancelMessageBox* ui;
};
