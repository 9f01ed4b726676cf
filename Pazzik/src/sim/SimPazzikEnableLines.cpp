#include "sim/SimPazzikEnableLines.h"

#include "Sim/SimGpioLines.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr quint32 watchedEvents = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
}

SimPazzikEnableLines::SimPazzikEnableLines(const std::array<qint32, channels>& enablePins)
    : pins(enablePins), watcher(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

SimPazzikEnableLines::~SimPazzikEnableLines()
{
    for (Line& line : lines)
        forget(line);
    if (watcher >= 0)
        ::close(watcher);
}

void SimPazzikEnableLines::forget(Line& line)
{
    if (line.watch >= 0 && watcher >= 0)
        ::inotify_rm_watch(watcher, line.watch);
    if (line.file >= 0)
        ::close(line.file);
    line = Line();
}

void SimPazzikEnableLines::takeEvents()
{
    if (watcher < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(watcher, buffer, sizeof buffer);
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            for (Line& line : lines) {
                // A lost notice (a full queue) may have been anyone's.
                if (event->wd != line.watch && !(event->mask & IN_Q_OVERFLOW))
                    continue;
                line.stale = true;
                // Unlinked or moved (a file held open is not deleted yet, its
                // link count changes): the file held open may no longer be
                // the line's, so it is opened again from its path.
                if (event->mask & (IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    forget(line);
            }
        }
    }
}

bool SimPazzikEnableLines::refresh(std::size_t channel)
{
    Line& line = lines[channel];
    if (line.file < 0) {
        const QByteArray path = QFile::encodeName(SimGpioLines::valueFile(pins[channel]));
        line.file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (line.file < 0)
            return false;
        // Watched before it is read: a write from now on is noticed.
        line.watch = watcher >= 0 ? ::inotify_add_watch(watcher, path.constData(), watchedEvents) : -1;
        line.stale = true;
    }
    if (!line.stale && line.watch >= 0)
        return line.high;
    char text[32];
    const ssize_t count = ::pread(line.file, text, sizeof text, 0);
    // As the driver reads it: the decimal value, blanks around it.
    line.high = count > 0 && QByteArray(text, int(count)).trimmed().toLongLong() != 0;
    line.stale = false;
    return line.high;
}

std::array<bool, SimPazzikEnableLines::channels> SimPazzikEnableLines::levels()
{
    takeEvents();
    std::array<bool, channels> high{};
    for (std::size_t channel = 0; channel < channels; ++channel)
        high[channel] = pins[channel] != 0 && refresh(channel);
    return high;
}

bool SimPazzikEnableLines::isHigh(std::size_t channel)
{
    return channel < channels && levels()[channel];
}
