/*
 * Reaches physical addresses through shared mappings of /dev/mem. Word access makes a mapping of
 * its own for the one page that holds the address, while map() gives the caller a window of any
 * length above zero.
 */
#include "LinuxPhysicalMemory.h"

#include "Common/drivers/RootPath.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr quint32 kPageSize = 4096;
// Selects the offset in a page: 0x12345678 splits into page 0x12345000 and offset 0x678.
constexpr quint32 kPageMask = kPageSize - 1;
}

LinuxPhysicalMemory::LinuxPhysicalMemory()
{
    const QString path = RootPath::resolve(QStringLiteral("/dev/mem"));
    fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_SYNC | O_CLOEXEC);
}

// Mappings already handed out outlive this close, since mmap no longer needs the descriptor.
LinuxPhysicalMemory::~LinuxPhysicalMemory()
{
    if (fd >= 0)
        ::close(fd);
}

bool LinuxPhysicalMemory::readWord(quint32 address, quint32& value)
{
    // An aligned word cannot straddle two pages, so mapping one page is enough.
    if (address % 4 != 0)
        return false;
    const auto page = map(address & ~kPageMask, kPageSize);
    if (!page)
        return false;
    value = *reinterpret_cast<volatile quint32*>(page->data() + (address & kPageMask));
    return true;
}

bool LinuxPhysicalMemory::writeWord(quint32 address, quint32 value)
{
    if (address % 4 != 0)
        return false;
    const auto page = map(address & ~kPageMask, kPageSize);
    if (!page)
        return false;
    *reinterpret_cast<volatile quint32*>(page->data() + (address & kPageMask)) = value;
    return true;
}

std::unique_ptr<MemoryMapping> LinuxPhysicalMemory::map(quint32 address, quint32 length)
{
    if (!isOpen() || length == 0)
        return nullptr;
    // mmap takes page-aligned offsets only: map from the page start and hand
    // out the window from the asked address on.
    const quint32 lead = address & kPageMask;
    const size_t mappedLength = size_t(lead) + length;
    void* base = ::mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_SHARED, fd, off_t(address - lead));
    if (base == MAP_FAILED)
        return nullptr;
    // munmap needs the page-aligned base and the full length, not the shifted pointer. For address
    // 0x1010 and length 0x20, lead is 0x10 and 0x30 bytes are mapped and later released.
    return std::make_unique<MemoryMapping>(static_cast<quint8*>(base) + lead, length,
                                           [base, mappedLength] { ::munmap(base, mappedLength); });
}
