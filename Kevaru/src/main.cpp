// The field tester program: what it hands the shared start-up. On a PC it
// runs the simulated field tester ("--simulate --root DIR", "--scenario
// FILE", "--seed" to make a fresh root a calibrated unit first).
#include "Linux/launcher/ProgramLauncher.h"
#include "Linux/workers/ProgramOptions.h"
#include "sim/SimKevaru.h"
#include "ui/KevaruWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruCore.h"
#include "workers/KevaruMetaTypes.h"
#include "workers/KevaruVersion.h"

int main(int argc, char** argv)
{
    ProgramDescription program;
    program.name = QStringLiteral("Kevaru");
    program.simulatedName = QStringLiteral("field tester");
    program.logFolder = QStringLiteral("/home/root//Kevaru//logs/");
    program.version = KevaruVersion::software().toString();
    program.quoteVersion = true;
    program.registerMetaTypes = &KevaruMetaTypes::registerAll;
    program.window = [] { return u_MainWindow::getInstance(); };
    program.core = [](const ProgramOptions& options, I_SimulatedUnit*) {
        KevaruCore* core = KevaruCore::getInstance(options.jsonPortOr(1235));
        KevaruWindowWiring::wire(u_MainWindow::getInstance(), core);
        return core;
    };
    program.simulatedUnit = ProgramDescription::simulatedBy<SimKevaru>();
    return ProgramLauncher::run(argc, argv, program);
}
