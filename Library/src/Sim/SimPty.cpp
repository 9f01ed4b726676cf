#include "SimPty.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SimPty::~SimPty()
{
    close();
}

ErrorCodeString SimPty::open(const QString& deviceName)
{
    close();
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        master = slave = -1;
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Raw line: no echo back to the simulator, no line editing, bytes as sent.
    termios settings{};
    if (::tcgetattr(slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    char slaveName[128] = {};
    if (::ptsname_r(master, slaveName, sizeof(slaveName)) != 0) {
        close();
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("No name for the pseudo-terminal"));
    }
    const QString path = RootPath::resolve(deviceName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    if (!QFile::link(QString::fromLocal8Bit(slaveName), path)) {
        close();
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Cannot link %1 to the pseudo-terminal").arg(path));
    }
    linkPath = path;
    return ErrorCodeString();
}

void SimPty::close()
{
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    linkPath.clear();
    for (int* fd : {&master, &slave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool SimPty::write(const QByteArray& bytes)
{
    if (master < 0)
        return false;
    return ::write(master, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

QByteArray SimPty::readAll()
{
    QByteArray received;
    char buffer[512];
    ssize_t count = 0;
    while (master >= 0 && (count = ::read(master, buffer, sizeof(buffer))) > 0)
        received.append(buffer, static_cast<int>(count));
    return received;
}
