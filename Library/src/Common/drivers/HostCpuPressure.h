#pragma once

#include <QString>

#include <atomic>

// The kernel's own account of how long runnable tasks waited for a processor
// ("some" in its CPU pressure file, averaged over the last 10 s). A thread
// that watches its own wake-ups sees only the processor it sleeps on; with
// several processors unevenly loaded a board's thread may wait on another
// one, which only this system-wide figure shows. Where the kernel keeps no
// such account the host counts as quiet here.
class HostCpuPressure
{
public:
    // Share of the time, in percent, that some task was kept waiting, from
    // which on the host counts as busy.
    static constexpr double busyFromPercent = 10.0;

    explicit HostCpuPressure(QString pressureFile = QStringLiteral("/proc/pressure/cpu"));

    static const HostCpuPressure& shared();

    bool busy() const;
    // The 10-second average of a pressure file's "some" line, or -1 when the
    // text has none.
    static double someAverage10(const QByteArray& text);

private:
    QString file;
    mutable std::atomic<bool> missing{false};
};
