#pragma once

#include <QObject>

class QTimer;

// Hides the mouse pointer of the touch-screen instruments: any mouse activity
// on a watched object shows the arrow, and a while without any blanks it again.
// All filters share one timer and one application-wide override cursor.
class MouseDetectFilter : public QObject
{
    Q_OBJECT

public:
    explicit MouseDetectFilter(QObject* parent = nullptr);

    // How long the pointer stays visible after the last mouse event (10 s).
    static void setHideDelay(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QTimer* mouseTmr;
    static int hideDelayMs;
};
