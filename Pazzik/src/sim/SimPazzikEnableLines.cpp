#include "sim/SimPazzikEnableLines.h"

#include "Sim/SimGpioLines.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

SimPazzikEnableLines::SimPazzikEnableLines(const std::array<qint32, channels>& enablePins) : pins(enablePins)
{
    files.fill(-1);
}

SimPazzikEnableLines::~SimPazzikEnableLines()
{
    for (int file : files) {
        if (file >= 0)
            ::close(file);
    }
}

bool SimPazzikEnableLines::isHigh(std::size_t channel)
{
    if (channel >= channels || pins[channel] == 0)
        return false;
    int& file = files[channel];
    if (file < 0)
        file = ::open(QFile::encodeName(SimGpioLines::valueFile(pins[channel])).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char text[32];
    const ssize_t count = ::pread(file, text, sizeof text, 0);
    // As the driver reads it: the decimal value, blanks around it.
    return count > 0 && QByteArray(text, int(count)).trimmed().toLongLong() != 0;
}
