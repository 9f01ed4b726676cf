#pragma once

#include "Linux/ui/Iu_Popup.h"

class QTimer;
class Ui_u_PulseAlignCheck;

// "PULSE ALIGN CHECK": shown while the core counts the meter's pulses in
// pulse-align mode. Every new count lights the crosshair picture for 200 ms
// after the last change; DONE (or Return, Enter, Page Up) accepts, and the
// window then takes the core back to idle.
class u_PulseAlignCheck : public Iu_Popup
{
    Q_OBJECT

public:
    static constexpr int blinkMs = 200;

    explicit u_PulseAlignCheck(QWidget* parent);
    ~u_PulseAlignCheck() override;

    void setPulses(qint32 pulses);
    qint32 pulses() const;
    bool isLit() const;
    const Ui_u_PulseAlignCheck* form() const { return ui; }

protected:
    void processKeyEvent(qint32 key) override;

private:
    Ui_u_PulseAlignCheck* ui;
    QTimer* blinkTimer;
};
