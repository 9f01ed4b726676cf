/*
 * Opens a pseudo-terminal pair and publishes its slave as a symbolic link under the path root.
 * isOpen() speaks for the pair alone: when only the link fails, errorString() is set but the pair
 * stays open, and restoreLink() can be tried again.
 */
#include "SimPty.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimPty::SimPty(const QString& deviceName)
{
    if (RootPath::root().isEmpty()) {
        error = QStringLiteral("A simulated line needs a path root");
        return;
    }
    link = RootPath::resolve(deviceName);

    // Raw mode turns off echo, line editing and newline translation, so binary bytes pass
    // unchanged.
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    if (openpty(&master, &slaveFd, name, &raw, nullptr) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        // With -1 in both, the destructor closes nothing and read and write fail early.
        master = slaveFd = -1;
        return;
    }
    slave = QString::fromLocal8Bit(name);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (!restoreLink())
        error = QStringLiteral("Cannot link %1").arg(link);
}

SimPty::~SimPty()
{
    // The link goes first, so the name does not point at a terminal already closed.
    removeLink();
    if (slaveFd >= 0)
        ::close(slaveFd);
    if (master >= 0)
        ::close(master);
}

void SimPty::removeLink()
{
    // Only a symbolic link is deleted. An ordinary file at that path stays, and restoreLink then
    // returns false because the name is taken.
    if (!link.isEmpty() && QFileInfo(link).isSymLink())
        QFile::remove(link);
}

bool SimPty::restoreLink()
{
    if (link.isEmpty() || slave.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(link).absolutePath());
    removeLink();
    return QFile::link(slave, link);
}

bool SimPty::isLinked() const
{
    return QFileInfo(link).isSymLink();
}

QByteArray SimPty::read(int maxLength)
{
    QByteArray data(maxLength, '\0');
    const ssize_t count = master >= 0 ? ::read(master, data.data(), size_t(maxLength)) : -1;
    data.resize(count > 0 ? int(count) : 0);
    return data;
}

qint64 SimPty::write(const char* data, qint64 length)
{
    if (master < 0)
        return -1;
    const ssize_t count = ::write(master, data, size_t(length));
    // A full line counts as 0 bytes taken, so the caller can try again later; other errors give
    // -1.
    if (count < 0)
        return errno == EAGAIN ? 0 : -1;
    return count;
}
