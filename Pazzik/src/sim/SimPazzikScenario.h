#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimScenarioBase.h"

#include <QString>
#include <QVector>

#include <array>
#include <limits>

// What the simulated meter test board stands at: its model (and the revision
// of its FPGA design's name), the fixed source
// that feeds its sockets until the generator drives them (per phase the RMS
// volts and amps and how far the current lags, in degrees), and per socket
// what sits in it: nothing, a bypass cover or a meter with its nameplate
// (Kh, Kt in Wh, class, test amps, serial), the error it is set to meter
// with (percent), its register (kWh) and the presses of its module's
// release button. Read from the `--scenario` JSON
// file whose keys are the member names, plus "faults" (SimPazzikFaults); a
// key that is unknown, of the wrong type or out of range is refused naming
// it, and a missing key keeps its default: a "Ludran2" series-parallel bench
// at 240 V, 30 A, unity power factor, 60 Hz, with three form 2 meters of
// Kt 1.8 Wh at +0.20 %, -0.10 % and +0.35 %. Once the generator plays
// and an amplifier is on, the sockets see its output instead of the fixed
// source.
class SimPazzikScenario : public SimScenarioBase
{
public:
    static constexpr int phases = 3;
    static constexpr int maxSockets = 4;

    struct Socket
    {
        QString content = QStringLiteral("meter"); // "empty", "bypass"
        qint32 form = 2;
        double kh = 1.8;
        double kt = 1.8; // Wh a pulse of the pick-up
        double accuracyClass = 0.2;
        double testAmps = 30;
        QString serial;
        double errorPercent = 0;
        double registerKWh = 0;
        // How often its module's release button has been pressed: each rise
        // presses it once more.
        qint32 releasePresses = 0;

        bool hasMeter() const { return content == QLatin1String("meter"); }
    };

    SimPazzikScenario();
    SimPazzikScenario(const SimPazzikScenario&) = default;
    SimPazzikScenario& operator=(const SimPazzikScenario&) = default;

    // A file that cannot be read or holds an invalid scenario gives its
    // error and leaves `scenario` as it was.
    static ErrorCodeString fromFile(const QString& path, SimPazzikScenario& scenario);

    const SimFaultCatalogue& faultCatalogue() const override;

    QString model = QStringLiteral("Ludran2");
    QString fpgaNameRevision = QStringLiteral("A"); // the design name's revision, "A" or "P"
    double lineFrequency = 60;
    std::array<double, phases> volts{{240, 240, 240}};
    std::array<double, phases> amps{{30, 30, 30}};
    std::array<double, phases> currentLagDegrees{{0, 0, 0}};
    // The generator's amplifiers, Va to Ic: how far each is off in gain
    // (percent), how late it plays (degrees) and its noise (percent RMS).
    std::array<double, 6> amplifierGainErrorPercent{};
    std::array<double, 6> amplifierPhaseErrorDegrees{};
    std::array<double, 6> amplifierNoisePercent{};
    QVector<Socket> sockets;
    // What the sensors on the generator's amplifiers read (degC); NaN, the
    // default, null in the file: no sensor answers.
    double amplifierDegC = std::numeric_limits<double>::quiet_NaN();
    // The auxiliary source behind the sockets: an isolation transformer
    // for disconnect tests, a PLC transformer (which also serves them), as
    // a unit set up with it is configured when the root is seeded.
    bool disconnectCapable = false;
    bool plcCapable = false;
    // A station's generator unit in a process of its own: the line (a
    // terminal) that unit's bus offers its station. Empty: the unit is
    // modelled in this process.
    QString generatorUnitLine;
    // That unit's amplifier output (its SimPazzik::unitOutputFile), which
    // then feeds the sockets. Empty: the sockets see the fixed source.
    QString generatorUnitOutput;
    // What the unit monitor finds around the program (SimPazzikSystem): a
    // Ludran1's GPS fix, the wired service's DHCP setting, the unit's IPv4
    // address (empty: none yet) and a USB drive's plain name ("sda1").
    double latitude = 32.7767;
    double longitude = -96.797;
    bool dhcp = true;
    QString ipAddress;
    QString usbDrive;

protected:
    QVector<SimScenarioMember> members() override;
};
