#include "SimPrinter.h"

#include "Sim/SimPty.h"

#include <QDebug>
#include <QSocketNotifier>

SimPrinter::SimPrinter(QObject* parent) : QObject(parent), pty(new SimPty(QString::fromLatin1(deviceName)))
{
    if (!pty->isOpen()) {
        qWarning() << Q_FUNC_INFO << deviceName << pty->errorString();
        return;
    }
    notifier = new QSocketNotifier(pty->masterFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SimPrinter::read);
}

SimPrinter::~SimPrinter()
{
    delete notifier;
}

bool SimPrinter::isReady() const
{
    return pty->isOpen() && pty->isLinked();
}

void SimPrinter::read()
{
    for (QByteArray bytes = pty->read(); !bytes.isEmpty(); bytes = pty->read()) {
        paper += bytes;
        // Dropped in halves, so that a byte costs no move of the rest.
        if (paper.size() > 2 * keptBytes)
            paper.remove(0, paper.size() - keptBytes);
        // On a simulated run the log is the paper.
        qInfo() << Q_FUNC_INFO << "Printed:" << bytes;
        emit received(bytes);
    }
}
