#pragma once

#include "Linux/ui/Iu_Popup.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal popups of a page as they open: answer gets each one
// once and returns true when no further popup is expected. Polls from the
// event loop the popup runs, so no loop is nested inside the page's own.
inline void whenModal(const std::function<bool(QWidget*)>& answer)
{
    auto* poll = new QTimer(qApp);
    auto* last = new QPointer<QWidget>();
    QObject::connect(poll, &QTimer::timeout, [poll, last, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!qobject_cast<Iu_Popup*>(modal) || modal == *last || !modal->isVisible())
            return;
        // As a technician would: keys once the popup has the keyboard (a yes/no
        // box reads Return by the button in focus; on a loaded machine the focus
        // comes a moment after the box).
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == modal || modal->isAncestorOf(focus)))
            return;
        *last = modal;
        if (answer(modal)) {
            poll->stop();
            poll->deleteLater();
            delete last;
        }
    });
    poll->start(10);
}
