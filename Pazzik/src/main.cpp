// The meter test board program: what it hands the shared start-up. On a PC
// it runs the simulated bench ("--simulate --root DIR", "--scenario FILE",
// "--seed" to make a fresh root a set-up unit first).
#include "Linux/launcher/ProgramLauncher.h"
#include "Linux/workers/ProgramOptions.h"
#include "drivers/deviceDrivers/PazzikAdcControl.h"
#include "sim/SimPazzik.h"
#include "ui/PazzikWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"
#include "workers/PazzikVersion.h"

int main(int argc, char** argv)
{
    ProgramDescription program;
    program.name = QStringLiteral("Pazzik");
    program.simulatedName = QStringLiteral("meter test board");
    program.logFolder = PazzikCore::logsFolder;
    program.version = PazzikVersion::software().toString();
    program.registerMetaTypes = &PazzikMetaTypes::registerAll;
    program.window = [] { return u_MainWindow::getInstance(); };
    program.core = [](const ProgramOptions& options, I_SimulatedUnit* unit) {
        std::shared_ptr<I_MetrologyAdcControl> adcs = SimPazzik::converters(unit);
        if (!adcs)
            adcs = std::make_shared<PazzikAdcControl>();
        PazzikCore* core = PazzikCore::getInstance(options.jsonPortOr(1235), adcs);
        PazzikWindowWiring::wire(u_MainWindow::getInstance(), core);
        return core;
    };
    program.simulatedUnit = ProgramDescription::simulatedBy<SimPazzik>();
    return ProgramLauncher::run(argc, argv, program);
}
