#pragma once

#include <QString>

// The packet capture of the power-line interface eth1 into the log folder,
// one file per log file ("Pcap_" + the log's start time + ".pcap"). Only the
// capture this object started is ever stopped, by its process id: a capture
// someone else runs on the unit is left alone.
class PowerLineCapture
{
public:
    static const QString tool;

    PowerLineCapture() = default;
    ~PowerLineCapture() { stop(); }
    PowerLineCapture(const PowerLineCapture&) = delete;
    PowerLineCapture& operator=(const PowerLineCapture&) = delete;

    // Stops the running capture, then starts one into folder (a system
    // path). Its start is not checked: without the tool there is no capture.
    void restart(const QString& folder, const QString& logStartText);
    void stop();
    bool running() const { return processId > 0; }

private:
    qint64 processId = -1;
};
