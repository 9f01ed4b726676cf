/*
 * Turns mouse events into a visible arrow and restarts a single-shot timer whose timeout blanks
 * the pointer.
 */
#include "MouseDetectFilter.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

QTimer* MouseDetectFilter::mouseTmr = nullptr;
int MouseDetectFilter::hideDelayMs = 10000;

namespace {
// Replaces the shape of the one override cursor instead of stacking another.
void setPointer(Qt::CursorShape shape)
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

bool isMouseActivity(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}
}

MouseDetectFilter::MouseDetectFilter(QObject* parent)
    : QObject(parent)
{
    // The first filter creates the timer; later ones reuse it, so activity on one watched object
    // restarts the countdown for all.
    if (mouseTmr)
        return;
    mouseTmr = new QTimer();
    mouseTmr->setSingleShot(true);
    QObject::connect(mouseTmr, &QTimer::timeout, [] { setPointer(Qt::BlankCursor); });
}

void MouseDetectFilter::setHideDelay(int ms)
{
    // Applies from the next mouse event; a countdown already running keeps its old delay.
    hideDelayMs = ms;
}

bool MouseDetectFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (isMouseActivity(event->type())) {
        setPointer(Qt::ArrowCursor);
        mouseTmr->start(hideDelayMs);
    }
    // The base class returns false, so the watched object still receives the event.
    return QObject::eventFilter(watched, event);
}
