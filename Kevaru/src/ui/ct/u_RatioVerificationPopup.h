#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"

class Ui_u_RatioVerificationPopup;

// Asks for the nameplate ratio of the CT or VT under test: the message, the
// proposed primary and secondary, and COPY TO ALL. It emits one reply:
// 1 with the entered ratio (SUBMIT, F5), -1 with zeros when the plate cannot
// be read (Unable to Verify, F4, Page Up), 0 with zeros and no copy to
// cancel the test (CANCEL TEST, F3).
class u_RatioVerificationPopup : public FormOwner<Iu_Popup, Ui_u_RatioVerificationPopup>
{
    Q_OBJECT

public:
    u_RatioVerificationPopup(const QString& msg, qint32 defPrimary, qint32 defSecondary, QWidget* parent);

signals:
    void ratioReply(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll);

public slots:
    void on_btnSubmit_clicked();
    void on_btnUnableToVerify_clicked();
    void on_btnCancel_clicked();

protected:
    void processKeyEvent(qint32 key) override;
};
