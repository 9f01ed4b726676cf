/*
 * Queues bytes for a duplicated socket descriptor and sends them without blocking. Each write
 * appends to the queue and flushes at once; when the kernel's buffer is full, a write notifier
 * calls flush again later. A release lets the queue drain before closing, while discard drops it.
 */
#include "HalfOpenWriter.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

HalfOpenWriter::HalfOpenWriter(QObject* parent) : QObject(parent) {}

HalfOpenWriter::~HalfOpenWriter()
{
    discard();
}

void HalfOpenWriter::hold(qintptr socketDescriptor)
{
    if (descriptor >= 0 || socketDescriptor < 0)
        return;
    releasing = false;
    // If duplication fails this stays -1, so nothing counts as held and write ignores its bytes.
    descriptor = ::fcntl(static_cast<int>(socketDescriptor), F_DUPFD_CLOEXEC, 0);
}

void HalfOpenWriter::write(const QByteArray& bytes)
{
    if (descriptor < 0)
        return;
    pending.append(bytes);
    flush();
}

void HalfOpenWriter::release()
{
    releasing = true;
    if (pending.isEmpty())
        discard();
}

void HalfOpenWriter::flush()
{
    while (!pending.isEmpty()) {
        const ssize_t sent = ::send(descriptor, pending.constData(), static_cast<size_t>(pending.size()),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!notifier) {
                notifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
                connect(notifier, &QSocketNotifier::activated, this, &HalfOpenWriter::flush);
            }
            notifier->setEnabled(true);
            return;
        }
        if (sent <= 0) {
            // The peer is gone altogether: nothing more can reach it.
            pending.clear();
            break;
        }
        // A send may take only part: of 1000 bytes with 600 taken, 400 stay for the next pass.
        pending.remove(0, static_cast<int>(sent));
    }
    // An idle socket stays writable, so an enabled notifier would keep firing.
    if (notifier)
        notifier->setEnabled(false);
    if (releasing)
        discard();
}

void HalfOpenWriter::discard()
{
    delete notifier;
    notifier = nullptr;
    pending.clear();
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    releasing = false;
}
