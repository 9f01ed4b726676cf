#pragma once

#include "Linux/drivers/linuxDrivers/CanFrameLengthFilter.h"
#include "Linux/drivers/linuxDrivers/I_CanSocket.h"
#include "Sim/SimCanBusModel.h"

#include <memory>

// A raw CAN socket opened on a simulated interface. Received frames wait in
// a local datagram socket pair, so the owner's read notifier works as on a
// real socket and frames cross threads safely; a full queue drops frames as
// an overrun receive buffer does. Like a classic raw socket it hands on no
// frame longer than 8 bytes that another node put on the wire.
class SimCanSocket : public I_CanSocket
{
public:
    // A null model is an interface that does not exist.
    explicit SimCanSocket(std::shared_ptr<SimCanBusModel> model);
    ~SimCanSocket() override;
    SimCanSocket(const SimCanSocket&) = delete;
    SimCanSocket& operator=(const SimCanSocket&) = delete;

    CanSocketFailure failure() const override { return openFailure; }
    int descriptor() const override { return readEnd; }
    bool readFrame(CanFrame& frame) override;
    bool writeFrame(const CanFrame& frame) override;

    // Called by the bus model: queue a frame for reading.
    void deliver(const CanFrame& frame);

private:
    void closePair();

    std::shared_ptr<SimCanBusModel> model;
    int readEnd = -1;
    int writeEnd = -1;
    CanSocketFailure openFailure = CanSocketFailure::None;
    CanFrameLengthFilter lengthFilter;
};
