// The field tester's entry point. For now it sets up the platform: the path
// root, and with --simulate the simulated field tester following the
// scenario given with --scenario; the core and its workers come later.
#include "Common/drivers/RootPath.h"
#include "Sim/PlatformSelector.h"
#include "sim/SimKevaru.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kevaru"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Folder under which every system path lies."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption simulate(QStringLiteral("simulate"), QStringLiteral("Run on the simulated field tester."));
    const QCommandLineOption scenario(QStringLiteral("scenario"),
                                      QStringLiteral("JSON file of the simulated site, probes and meter."),
                                      QStringLiteral("FILE"));
    parser.addOptions({root, simulate, scenario});
    parser.process(app);
    if (parser.isSet(root))
        RootPath::setRoot(parser.value(root));

    const auto platform = PlatformSelector::select(parser.isSet(simulate));
    std::unique_ptr<SimKevaru> unit;
    if (platform) {
        SimKevaruScenario site;
        if (parser.isSet(scenario)) {
            ErrorCodeString error;
            site = SimKevaruScenario::fromFile(parser.value(scenario), &error);
            if (error.errorCode != ERR_NONE) {
                qCritical().noquote() << error.toString();
                return 1;
            }
        }
        unit = std::make_unique<SimKevaru>(platform, site);
        qInfo().noquote() << "Simulated field tester under" << RootPath::root();
    }
    return 0;
}
