// The console program: one instance, the console's window and core, the
// simulated console on a PC. "--root DIR" puts every system path under DIR;
// "-sim" runs the sample-stream simulator in place of the companion core.
#include "Common/drivers/InstanceLock.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Sim/PlatformSelector.h"
#include "sim/SimConsole.h"
#include "ui/u_MainWindow.h"
#include "workers/M4Simulator.h"
#include "workers/YarloCore.h"
#include "workers/YarloMetaTypes.h"
#include "workers/YarloVersion.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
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

// "--root DIR" or "--root=DIR"; the lock file lives under it, so it is read
// before anything else.
void applyRootArgument(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--root") && i + 1 < arguments.size())
            RootPath::setRoot(arguments.at(i + 1));
        else if (argument.startsWith(QLatin1String("--root=")))
            RootPath::setRoot(argument.mid(7));
    }
}

// Only the instrument's processor has the console's devices: any other build
// runs on the simulated platform.
bool simulatedPlatform(const QStringList& arguments)
{
#if defined(__arm__) || defined(__aarch64__)
    return arguments.contains(QStringLiteral("-sim"));
#else
    Q_UNUSED(arguments)
    return true;
#endif
}
}

int main(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    applyRootArgument(arguments);
    const bool simulate = simulatedPlatform(arguments);
    if (simulate && RootPath::root().isEmpty()) {
        // The simulated devices are files: without a scratch root they would be the host's.
        qCritical() << "The simulated console needs a scratch folder: --root DIR or ORVANE_ROOT";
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
        YarloMetaTypes::registerAll();
        QCursor::setPos(0, 0);
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        QThread::currentThread()->setObjectName(QStringLiteral("Yarlo"));
        ThreadedWorker::setAffinity(0);
        MessageLogger::SetupLogFiles(RootPath::resolve(QStringLiteral("/home/root//Yarlo//logs/")), 1048576, 20971520);
        qInfo().noquote() << "Yarlo Version" << YarloVersion::software().toString();

        std::unique_ptr<SimConsole> simConsole;
        double lineFrequency = YarloCore::instrumentLineFrequency;
        if (const auto platform = PlatformSelector::select(simulate)) {
            simConsole = std::make_unique<SimConsole>(platform, M4Simulator::getInstance());
            const ErrorCodeString started = simConsole->start(arguments);
            if (started.errorCode != ERR_NONE) {
                qCritical().noquote() << "Simulated bench:" << started.toString();
                return 1;
            }
            qInfo().noquote() << "Simulated console under" << RootPath::root();
            lineFrequency = SimComparatorBench::consoleLineFrequency(simConsole->bench().scenario().frequency);
        }

        u_MainWindow* window = u_MainWindow::getInstance();
        YarloCore* core = YarloCore::getInstance(lineFrequency);
        window->showFullScreen();
        QObject::connect(core, &ThreadedWorker::initialized, window, &Iu_MainWindow::initialize);
        QTimer::singleShot(30, core, &ThreadedWorker::startWorkerNonBlocking);
        result = app.exec();
        qInfo() << "Closed with error code" << result;
    }
    lock.release();
    return result;
}
