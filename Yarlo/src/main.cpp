// The console program: what it hands the shared start-up. On a PC it runs
// the simulated console under "--root DIR"; "-sim" (read by the core) runs
// the sample-stream simulator in place of the companion core.
#include "Linux/launcher/ProgramLauncher.h"
#include "Linux/workers/ProgramOptions.h"
#include "sim/SimConsole.h"
#include "ui/YarloWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/SerialComm.h"
#include "workers/YarloCore.h"
#include "workers/YarloMetaTypes.h"
#include "workers/YarloVersion.h"

int main(int argc, char** argv)
{
    ProgramDescription program;
    program.name = QStringLiteral("Yarlo");
    program.simulatedName = QStringLiteral("console");
    program.logFolder = QStringLiteral("/home/root//Yarlo//logs/");
    program.version = YarloVersion::software().toString();
    program.extraSimulateFlags = QStringList{QStringLiteral("-sim")};
    program.registerMetaTypes = &YarloMetaTypes::registerAll;
    program.window = [] { return u_MainWindow::getInstance(); };
    program.core = [](const ProgramOptions& options, I_SimulatedUnit* unit) {
        const YarloCore::Options instrument;
        if (unit) {
            // The simulated boards share the host with whatever else runs on
            // it: their exchanges wait as long as the tests let them.
            SerialComm::Timings line;
            line.timeoutScale = 4;
            SerialComm::getInstance(line);
        }
        YarloCore* core =
            YarloCore::getInstance(unit ? unit->lineFrequency() : YarloCore::instrumentLineFrequency,
                                   options.jsonPortOr(instrument.jsonPort), options.httpPortOr(instrument.httpPort));
        YarloWindowWiring::wire(u_MainWindow::getInstance(), core, SerialComm::getInstance());
        return core;
    };
    program.simulatedUnit = ProgramDescription::simulatedBy<SimConsole>();
    return ProgramLauncher::run(argc, argv, program);
}
