#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;
class SimPty;

// The results printer on a simulated line: a pseudo-terminal linked at
// "/dev/ttymxc1" under the path root that keeps the newest bytes the console
// prints (a console that prints for weeks keeps the last of them only; the
// log has every line). Lives on its creator's thread, whose event loop reads
// the line.
class SimPrinter : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* deviceName = "/dev/ttymxc1";
    // At least this many of the newest bytes are kept, at most twice as many.
    static constexpr int keptBytes = 8 * 1024;

    explicit SimPrinter(QObject* parent = nullptr);
    ~SimPrinter() override;

    bool isReady() const;
    QByteArray printed() const { return paper; }
    void clear() { paper.clear(); }

signals:
    void received(QByteArray bytes);

private:
    void read();

    std::unique_ptr<SimPty> pty;
    QSocketNotifier* notifier = nullptr;
    QByteArray paper;
};
