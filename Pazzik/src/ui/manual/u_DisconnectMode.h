#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_ManualModePage.h"

class Ui_u_DisconnectMode;

// "DISCONNECT MODE": voltage, back voltage and load switched by hand for a
// meter with a service disconnect; the page shows only what the core reports.
class u_DisconnectMode : public FormOwner<u_ManualModePage, Ui_u_DisconnectMode>
{
    Q_OBJECT

public:
    explicit u_DisconnectMode(u_MainWindow* mWindow);

    // The voltage the socket modules apply for the form.
    static int formVolts(quint8 form);

public slots:
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;
    void on_cmbDiscForm_activated(const QString& text);
    void updateLive();

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void setDiscInfoToUi(quint8 form);
    void showState(const PazzikStatus& status);
};
