#include "HeldAnswers.h"

#include <QMetaObject>
#include <QObject>

void HeldAnswers::hold(std::function<void()> send)
{
    held.push_back(std::move(send));
    // Queued behind the requests waiting now: they are served first.
    if (held.size() == 1)
        QMetaObject::invokeMethod(worker, [this] { release(); }, Qt::QueuedConnection);
}

void HeldAnswers::release()
{
    std::vector<std::function<void()>> sending;
    sending.swap(held);
    for (const auto& send : sending)
        send();
}
