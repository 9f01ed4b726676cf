#pragma once

#include "Linux/drivers/linuxDrivers/I_RawEthernetChannel.h"
#include "Sim/SimRawEthernetModel.h"

#include <memory>

// A raw Ethernet channel opened on a simulated link; like the packet socket
// it keeps only frames of its EtherType addressed to the interface.
class SimRawEthernetChannel : public I_RawEthernetChannel
{
public:
    // A null model is an interface that does not exist.
    SimRawEthernetChannel(std::shared_ptr<SimRawEthernetModel> model, quint16 etherType);

    QString failure() const override { return openFailure; }
    QByteArray hardwareAddress() const override;
    bool send(const QByteArray& frame) override;
    bool receive(QByteArray& frame, int timeoutMs) override;

private:
    bool takeOurs(QByteArray& frame);

    std::shared_ptr<SimRawEthernetModel> model;
    quint16 type;
    QString openFailure;
};
