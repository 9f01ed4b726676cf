#pragma once

#include "u_Menu.h"

// METER TEST, CT TEST, QUICK TEST and PULSE ALIGN, with the station group.
class u_ManualMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_ManualMenu(u_MainWindow* window);

    // The quick test's sequence for the instrument's present load.
    Sequence quickTestSequence() const;

public slots:
    void on_btnMenu4_clicked() override;
    void on_btnMenu5_clicked() override;

protected:
    void processShowEvent() override;

private:
    void reportFailure(const ErrorCodeString& error);
};
