/*
 * Plays an FPGA's registers over I2C: write() decodes a request and either stores a control value
 * or puts one register byte in `reply`, which the next read() hands out. One mutex guards both
 * register files and the reply, so a test may set or inspect registers while a driver talks to
 * them.
 */
#include "SimFpgaRegisterFile.h"

#include <QMutexLocker>

namespace {
constexpr char kWriteRegister = 0x01;
constexpr char kReadRegister = 0x05;
constexpr int kNameRegister = 4;
}

SimFpgaRegisterFile::SimFpgaRegisterFile(int readableCount, int writableCount)
    : readable(readableCount, '\0'), writable(writableCount, '\0')
{
}

bool SimFpgaRegisterFile::write(const QByteArray& data)
{
    QMutexLocker locker(&mutex);
    reply.clear();
    if (data.size() == 3 && data.at(0) == kWriteRegister && quint8(data.at(1)) < writable.size()) {
        writable[quint8(data.at(1))] = data.at(2);
        return true;
    }
    // The register number goes through quint8 because char may be signed: 0x80 would otherwise
    // become a negative index.
    if (data.size() == 2 && data.at(0) == kReadRegister && quint8(data.at(1)) < readable.size()) {
        reply = readable.mid(quint8(data.at(1)), 1);
        return true;
    }
    return false;
}

QByteArray SimFpgaRegisterFile::read(int length)
{
    QMutexLocker locker(&mutex);
    const QByteArray out = reply.left(length);
    // The byte is handed out once; a second read without a new request gets nothing.
    reply.clear();
    return out;
}

void SimFpgaRegisterFile::stop()
{
    QMutexLocker locker(&mutex);
    // A selected register does not outlive its transaction, so request and read belong in the same
    // one.
    reply.clear();
}

void SimFpgaRegisterFile::setIdentity(const Version& revision, const QByteArray& name)
{
    QMutexLocker locker(&mutex);
    const char identity[] = {char(revision.revMajor), char(revision.revMinor), char(revision.revBuild), revision.revPatch};
    for (int i = 0; i < int(sizeof identity) && i < readable.size(); ++i)
        readable[i] = identity[i];
    // Runs to the end of the file, so a shorter name leaves nothing of a longer one. With 8
    // readable registers "ABCDEF" is cut to "ABCD", and "AB" is followed by two zeros.
    for (int i = 0; kNameRegister + i < readable.size(); ++i)
        readable[kNameRegister + i] = i < name.size() ? name.at(i) : '\0';
}

void SimFpgaRegisterFile::setReadable(quint8 reg, quint8 value)
{
    QMutexLocker locker(&mutex);
    if (reg < readable.size())
        readable[reg] = char(value);
}

QByteArray SimFpgaRegisterFile::readableRegisters() const
{
    QMutexLocker locker(&mutex);
    return readable;
}

QByteArray SimFpgaRegisterFile::writableRegisters() const
{
    QMutexLocker locker(&mutex);
    return writable;
}
