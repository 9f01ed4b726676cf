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
        *last = modal;
        if (answer(modal)) {
            poll->stop();
            poll->deleteLater();
            delete last;
        }
    });
    poll->start(10);
}
