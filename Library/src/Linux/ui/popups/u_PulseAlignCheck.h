#pragma once

#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/popups/Ui_u_PulseAlignCheck.h"

class QTimer;

// "PULSE ALIGN CHECK": shown while the core counts the meter's pulses in
// pulse-align mode. Every new count lights the crosshair picture for 200 ms
// after the last change; DONE (or Return, Enter, Page Up) accepts, and the
// window then takes the core out of pulse-align mode. Each program places the
// widgets for its screen and gives the popup its look.
class u_PulseAlignCheck : public Iu_Popup
{
    Q_OBJECT

public:
    static constexpr int blinkMs = 200;

    u_PulseAlignCheck(QWidget* parent, const Ui_u_PulseAlignCheck::Shape& shape);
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
