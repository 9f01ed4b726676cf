#pragma once

#include "Linux/ui/Iu_Popup.h"

class Ui_u_TestCancelBox;

// Asked while a sequence runs: skip the current test (result 0), cancel the
// whole sequence (1) or only close the popup (-1).
class u_TestCancelBox : public Iu_Popup
{
    Q_OBJECT

public:
    explicit u_TestCancelBox(const QString& msg, QWidget* parent = nullptr);
    ~u_TestCancelBox() override;

    void setPopupMessage(const QString& msg) override;

protected:
    void processKeyEvent(qint32 key) override;

private slots:
    void on_btnCancelTest_clicked();
    void on_btnCancelSequence_clicked();
    void on_btnClosePopup_clicked();

private:
    Ui_u_TestCancelBox* ui;
};
