// The field tester program: one instance, its window and core; on a PC the
// simulated field tester. "--root DIR" puts every system path under DIR,
// "--simulate" runs on the simulated instrument following "--scenario FILE",
// and "--seed" makes a fresh root a calibrated unit first.
#include "Common/drivers/InstanceLock.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Sim/PlatformSelector.h"
#include "sim/SimKevaru.h"
#include "sim/SimKevaruSeed.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruCore.h"
#include "workers/KevaruMetaTypes.h"
#include "workers/KevaruVersion.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// "--name VALUE" or "--name=VALUE"; empty when absent.
QString optionValue(const QStringList& arguments, const QString& name)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == name && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (argument.startsWith(name + QLatin1Char('=')))
            return argument.mid(name.size() + 1);
    }
    return QString();
}

// A scenario file edited while the program runs changes the simulated site
// at once (an editor or a test that writes a new file and renames it over
// the old one included); a file that does not parse changes nothing.
void followScenario(const QString& path, SimKevaru* unit, QObject* owner)
{
    auto* watcher = new QFileSystemWatcher(owner);
    const QString folder = QFileInfo(path).absolutePath();
    watcher->addPath(folder);
    watcher->addPath(path);
    const auto reload = [watcher, path, unit] {
        if (!watcher->files().contains(path) && QFileInfo::exists(path))
            watcher->addPath(path);
        ErrorCodeString error;
        const SimKevaruScenario site = SimKevaruScenario::fromFile(path, &error);
        if (error.errorCode != ERR_NONE || site.toJson() == unit->scenario().toJson())
            return;
        unit->setScenario(site);
        qInfo().noquote() << "Scenario changed:" << path;
    };
    QObject::connect(watcher, &QFileSystemWatcher::fileChanged, owner, reload);
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, owner, reload);
}

// Only the instrument's processor has the field tester's devices: any
// other build runs on the simulated platform.
bool simulatedPlatform(const QStringList& arguments)
{
#if defined(__arm__) || defined(__aarch64__)
    return arguments.contains(QStringLiteral("--simulate"));
#else
    Q_UNUSED(arguments)
    return true;
#endif
}
}

int main(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    // The lock file lives under the root, so the root is read first.
    const QString root = optionValue(arguments, QStringLiteral("--root"));
    if (!root.isEmpty())
        RootPath::setRoot(root);
    const bool simulate = simulatedPlatform(arguments);
    if (simulate && RootPath::root().isEmpty()) {
        // The simulated devices are files: without a scratch root they would be the host's.
        qCritical() << "The simulated field tester needs a scratch folder: --root DIR or ORVANE_ROOT";
        return 1;
    }

    InstanceLock lock;
    const ErrorCodeString locked = lock.take(10);
    if (locked.errorCode == ERR_BUSY) {
        qCritical() << "Another instance is already running!";
        return 0;
    }
    if (locked.errorCode != ERR_NONE) {
        qCritical().noquote() << locked.toString();
        return 1;
    }

    int result = 0;
    {
        QApplication app(argc, argv);
        KevaruMetaTypes::registerAll();
        QCursor::setPos(0, 0);
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        QThread::currentThread()->setObjectName(QStringLiteral("Kevaru"));
        ThreadedWorker::setAffinity(0);
        MessageLogger::SetupLogFiles(RootPath::resolve(QStringLiteral("/home/root//Kevaru//logs/")), 1048576, 20971520);
        qInfo() << "Kevaru Version" << KevaruVersion::software().toString();

        std::unique_ptr<SimKevaru> unit;
        if (const auto platform = PlatformSelector::select(simulate)) {
            SimKevaruScenario site;
            const QString scenario = optionValue(arguments, QStringLiteral("--scenario"));
            if (!scenario.isEmpty()) {
                ErrorCodeString error;
                site = SimKevaruScenario::fromFile(scenario, &error);
                if (error.errorCode != ERR_NONE) {
                    qCritical().noquote() << error.toString();
                    return 1;
                }
            }
            // "--seed": a fresh root becomes a calibrated unit with a station.
            if (arguments.contains(QStringLiteral("--seed"))) {
                const ErrorCodeString seeded = SimKevaruSeed::seed(site);
                if (seeded.errorCode != ERR_NONE) {
                    qCritical().noquote() << "Seeding the scratch root:" << seeded.toString();
                    return 1;
                }
            }
            unit = std::make_unique<SimKevaru>(platform, site);
            unit->companionCore().startRealTime();
            SimKevaruCompanionCore* m4 = &unit->companionCore();
            KevaruCore::simChannelReceiver() = [m4](quint8 chan, double phase, const MetHarmonics& harms,
                                                    qint32 noise) { m4->setSimChannel(chan, phase, harms, noise); };
            // The receiver reports the scenario's position with the host's time.
            const ErrorCodeString gps = unit->startGps();
            if (gps.errorCode != ERR_NONE)
                qWarning().noquote() << "Simulated GPS receiver:" << gps.toString();
            if (!scenario.isEmpty())
                followScenario(QFileInfo(scenario).absoluteFilePath(), unit.get(), &app);
            qInfo().noquote() << "Simulated field tester under" << RootPath::root();
        }

        u_MainWindow* window = u_MainWindow::getInstance();
        KevaruCore* core = KevaruCore::getInstance();
        window->showFullScreen();
        QObject::connect(core, &ThreadedWorker::initialized, window, &Iu_MainWindow::initialize);
        QTimer::singleShot(30, core, &ThreadedWorker::startWorkerNonBlocking);
        result = app.exec();
        qInfo() << "Closed with error code" << result;
    }
    lock.release();
    return result;
}
