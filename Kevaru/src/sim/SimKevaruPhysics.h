#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Sim/I_SimRingPhysics.h"
#include "Sim/SimRotatingPhasor.h"
#include "Sim/SimTestChannel.h"
#include "sim/SimKevaruScenario.h"
#include "sim/SimWfgPlayer.h"
#include "sim/SimWfgSignal.h"

#include <array>
#include <random>

// The electricity around the simulated field tester, sample by sample: the
// site's voltages on channels 0-2; on channels 3-5 the current in each
// phase's meter circuit as the CT board's relays route it (the customer's CT
// secondary, or, when the phase is driven from the instrument, what the
// generator's current amplifier of that phase makes of the DAC's output,
// with the amplifier's own gain, lag, noise and loop); the primaries
// under the clamp-on probes on 6-8 (times the turns through the jaw); and the
// meter under test, which registers the energy through it with its error and
// pulses once per Kt. Values become converter counts through the simulated
// unit's own factory calibration. Not thread-safe: one owner steps it.
class SimKevaruPhysics
{
public:
    static constexpr int channels = 10;
    static constexpr int statusInputs = 5;

    // The ring's record itself, so that the core hands it on without a copy:
    // counts of the channels (the rest stay 0), the status inputs' levels
    // (bit k: input k) and last edges (1/256 of the sample period).
    using Sample = I_SimRingPhysics::Record;
    static_assert(channels <= I_SimRingPhysics::maxChannels && statusInputs == I_SimRingPhysics::statusInputs,
                  "a sample fits the ring's record");

    // What one converter count is worth on each channel, and the factory
    // calibration file of the simulated unit that says so.
    static double unitsPerCount(int chan);
    static MetCalibration unitCalibration();
    // The memory record of a scenario's probe.
    static ProbeCalStruct_1_1_1 probeRecord(const SimKevaruScenario::Probe& probe);

    explicit SimKevaruPhysics(const SimKevaruScenario& scenario);

    void setScenario(const SimKevaruScenario& scenario);
    const SimKevaruScenario& scenario() const { return current; }
    // What the generator plays; none leaves driven phases without current.
    void setGenerator(const SimWfgSignal* signal) { generator = signal; }
    // Phase A's voltage, which the generator's line lock follows.
    SimWfgPlayer::Line lineReference() const;
    // The current phase p's amplifier drives into the meter circuit at time
    // t, without its noise.
    double driveCurrent(int phase, double t) const;

    // The engineering value of a channel at time t (seconds) with these relay
    // states (CT board codes per phase).
    double value(int chan, double t, const std::array<quint8, 3>& relays) const;
    // The sample at time t, dt after the previous one; moves the meter on.
    void sample(double t, double dt, const std::array<quint8, 3>& relays, Sample& out);

    // What the CT board puts in the secondary loops besides the relays.
    struct Board
    {
        bool burden = false;      // the burden circuit is enabled
        bool burdenRelay = false; // and switched into the loop
        bool admittance = false;  // the admittance path is enabled
        quint8 rdac = 0;          // the burden potentiometers' code
    };
    void setBoard(const Board& board);
    // A channel the companion core plays instead of its input, in the kit's
    // test-channel convention (counts RMS, Gaussian noise).
    struct Override
    {
        bool on = false;
        SimTestChannel channel;
    };
    void setOverride(int chan, const Override& o);

    // The burden network's resistance at a code (the factory table read
    // backwards), and the calibration adapter's, which is its own.
    static double burdenOhms(quint8 code);
    static double adapterOhms(quint8 code);
    // The secondary loop's burden of phase p with these relays.
    double loopBurden(int phase, const std::array<quint8, 3>& relays) const;
    // The CT's secondary as it delivers it into that burden.
    SimKevaruScenario::Phasor secondaryAt(int phase, double ohms) const;

    double meterRegisteredWh() const { return registeredWh; }
    qint64 meterPulses() const { return pulses; }

private:
    // A channel's value with its relays, split so that a block of samples
    // reuses it: a sinusoid at the line frequency (inPhase cos wt +
    // quadrature sin wt), plus driveScale times the drive current of
    // drivePhase where the generator feeds the channel.
    struct ChannelTerms
    {
        double inPhase = 0;
        double quadrature = 0;
        int drivePhase = -1;
        double driveScale = 0;
    };
    static ChannelTerms waveTerms(const SimKevaruScenario::Phasor& phasor);
    static ChannelTerms driveTerms(int phase, double scale = 1);
    static ChannelTerms scaled(ChannelTerms terms, double factor);
    ChannelTerms channelTerms(int chan, const std::array<quint8, 3>& relays) const;
    ChannelTerms currentInputTerms(int phase, const std::array<quint8, 3>& relays) const;
    ChannelTerms admittanceTerms(const std::array<quint8, 3>& relays) const;
    double valueOf(const ChannelTerms& terms, double t, double cosWt, double sinWt) const;
    // The line's angle within its cycle at time t, in radians.
    double lineAngle(double t) const;

    double meterPower(const std::array<double, channels>& values) const;
    bool amplifierDrives(int phase) const;
    double overrideValue(int chan, double omegaT) const;

    Board ctBoard;
    std::array<Override, channels> overrides{};
    bool anyOverride = false; // else the sample path skips them

    SimKevaruScenario current;
    const SimWfgSignal* generator = nullptr;
    std::mt19937_64 noiseSource{20240115};
    std::normal_distribution<double> noise;
    double omega = 0;
    double registeredWh = 0;
    qint64 pulses = 0;
    bool pulseHigh = false;
    double pulseEnds = 0;
    quint8 lastEdge = 0;

    // What sample() reuses while the scenario, board and relays stand: the
    // channels' sinusoids apart, one loop the compiler vectorizes, and the
    // few channels the generator drives listed after them.
    void takeBlockTerms(const std::array<quint8, 3>& relays);
    std::array<ChannelTerms, channels> blockTerms{};
    std::array<double, channels> blockInPhase{};
    std::array<double, channels> blockQuadrature{};
    std::array<int, channels> drivenChannels{};
    int drivenCount = 0;
    double meterErrorFactor = 1; // 1 + the meter's error
    std::array<quint8, 3> blockRelays{};
    bool blockTermsValid = false;
    SimRotatingPhasor linePhasor;
};
