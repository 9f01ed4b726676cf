#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The kernel's account of processor pressure: the time, in microseconds since
// boot, during which at least one ready thread waited for a processor ("some
// total" of /proc/pressure/cpu). It grows only while the host is too busy to
// run every ready thread, and a reading includes a wait still going on, so
// two readings tell whether a thread could have been kept waiting between
// them, with no thread ticking to find out.
class CpuPressure
{
public:
    // The host's own file: what is measured is the host, not the scratch root.
    static QString hostFile() { return QStringLiteral("/proc/pressure/cpu"); }

    explicit CpuPressure(const QString& file = hostFile());
    ~CpuPressure();
    CpuPressure(const CpuPressure&) = delete;
    CpuPressure& operator=(const CpuPressure&) = delete;

    // False where the kernel keeps no account (an older kernel, psi=0).
    bool isReadable() const { return waitedUs().has_value(); }
    // Safe from any thread.
    std::optional<quint64> waitedUs() const;

    // The "some" line's total of a pressure file's text.
    static std::optional<quint64> someTotalUs(const QByteArray& text);

private:
    int fd = -1;
};
