#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"
#include "sim/SimConsoleBoardCommands.h"

#include <QMutex>

#include <memory>

// The active compensation board's own commands on a simulated board: its
// status, the switch between idle and compensating and one channel of its
// ADC1. Compensating closes the sense and compensation relays, drives a
// compensation current and heats the amplifiers; above the overheating
// limit the board drops back to idle by itself with its overheating error,
// as it does on a trip the test switches on. Thread-safe.
class SimActiveCompCommands : public SimConsoleBoardCommands
{
public:
    static constexpr float overheatDegC = 75.0f;
    // Raw samples per cycle of the ADC1 buffer and counts per unit around mid-scale.
    static constexpr int adcSamplesPerCycle = 256;
    static constexpr double adcCountsPerUnit = 10000.0;

    explicit SimActiveCompCommands(std::shared_ptr<I_Clock> clock = SteadyClock::shared());


    // The status the board would report now.
    ActiveCompStatus status() const;
    // The raw samples and figures of one ADC1 channel as the board would send them.
    ActiveCompAdcResultsBuffer adcBuffer(int channel) const;

    // What the board senses and drives: the sense voltage while idle and the
    // compensation current while compensating.
    void setSenseVoltage(double rms);
    void setCompensationCurrent(double rms);
    void setAmbient(float degC);
    // The board leaves compensation with this error (0: without one) at its
    // next request.
    void trip(qint32 code, const QString& message);

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request, SimMcBoardState& state) override;

private:
    // Brings time-dependent state (heat, trips) up to now.
    void advance(SimMcBoardState& state);
    void goIdle(qint32 code, const QString& message, SimMcBoardState& state);
    void refreshFigures();
    qint64 elapsedMs() const;

    std::shared_ptr<I_Clock> clock;
    const qint64 startMs;
    mutable QMutex mutex;
    ActiveCompStatus board;
    double senseVoltage = 0.2;
    double compensationCurrent = 0.05;
    float ambient = 25.0f;
    float rise = 0.0f; // amplifier heat above ambient
    qint64 lastMs = 0;
    bool tripPending = false;
    qint32 pendingTrip = 0;
    QString pendingTripMessage;
};
