// The charger tester program: what it hands the shared start-up. On a PC it
// runs the simulated charger tester ("--simulate --root DIR", "--scenario
// FILE", "--seed" to make a fresh root a calibrated unit first).
#include "Linux/launcher/ProgramLauncher.h"
#include "Linux/workers/ProgramOptions.h"
#include "sim/SimDromil.h"
#include "ui/DromilWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilCore.h"
#include "workers/SerialComm.h"
#include "workers/DromilMetaTypes.h"
#include "workers/DromilVersion.h"

int main(int argc, char** argv)
{
    ProgramDescription program;
    program.name = QStringLiteral("Dromil");
    program.simulatedName = QStringLiteral("charger tester");
    program.logFolder = DromilCore::logsFolder;
    program.version = DromilVersion::software().toString();
    program.registerMetaTypes = &DromilMetaTypes::registerAll;
    program.window = [] { return u_MainWindow::getInstance(); };
    program.core = [](const ProgramOptions& options, I_SimulatedUnit*) {
        DromilCore* core = DromilCore::getInstance(options.jsonPortOr(1235));
        DromilWindowWiring::wire(u_MainWindow::getInstance(), core, SerialComm::getInstance());
        return core;
    };
    program.simulatedUnit = ProgramDescription::simulatedBy<SimDromil>();
    return ProgramLauncher::run(argc, argv, program);
}
