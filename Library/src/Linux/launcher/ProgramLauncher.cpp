#include "Linux/launcher/ProgramLauncher.h"

#include "Common/drivers/InstanceLock.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/ProcessorPlacement.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/workers/ProgramOptions.h"
#include "Sim/I_SimulatedUnit.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimScenarioWatcher.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Without a session's runtime folder Qt makes one in the temporary folder
// ($TMPDIR/runtime-<user>): a run under a scratch root keeps it there, so
// nothing it does is written outside the root.
void keepRuntimeFolderUnderRoot()
{
    if (RootPath::root().isEmpty() || qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString folder = RootPath::resolve(QStringLiteral("/run/user/") + QString::number(getuid()));
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        qWarning().noquote() << "Cannot make the runtime folder" << folder;
        return;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

void prepareProcess(const ProgramDescription& program)
{
    if (program.registerMetaTypes)
        program.registerMetaTypes();
    // No pointer is ever visible on the touch screen.
    QCursor::setPos(0, 0);
    QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    QThread::currentThread()->setObjectName(program.name);
    ProcessorPlacement::place(0);
    MessageLogger::SetupLogFiles(RootPath::resolve(program.logFolder), 1048576, 20971520);
    const QString version =
        program.quoteVersion ? QLatin1Char('"') + program.version + QLatin1Char('"') : program.version;
    qInfo().noquote() << program.name + QStringLiteral(" Version") << version;
}

// The program's simulated instrument on the simulated platform; null on
// the instrument's own devices.
ErrorCodeString startSimulatedUnit(const ProgramDescription& program, const ProgramOptions& options, bool simulate,
                                   std::unique_ptr<I_SimulatedUnit>* unit)
{
    const auto platform = PlatformSelector::select(simulate);
    if (!platform || !program.simulatedUnit)
        return ErrorCodeString();
    ErrorCodeString error;
    *unit = program.simulatedUnit(platform, options, &error);
    if (error.errorCode != ERR_NONE)
        return error;
    if (!*unit)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No simulated ") + program.simulatedName);
    const ErrorCodeString started = (*unit)->start();
    if (started.errorCode != ERR_NONE)
        return started;
    qInfo().noquote() << "Simulated" << program.simulatedName << "under" << RootPath::root();
    return ErrorCodeString();
}
}

int ProgramLauncher::run(int argc, char** argv, const ProgramDescription& program)
{
    ProgramOptions options;
    const ErrorCodeString parsed =
        ProgramOptions::parse(argumentsOf(argc, argv), program.extraSimulateFlags, &options);
    if (parsed.errorCode != ERR_NONE) {
        qCritical().noquote() << parsed.errorString;
        return 1;
    }
    // The lock file lives under the root, so the root comes first.
    if (!options.root.isEmpty())
        RootPath::setRoot(options.root);
    const bool simulate = ProgramOptions::simulatedPlatform(options.simulate);
    if (simulate && RootPath::root().isEmpty()) {
        // The simulated devices are files: without a scratch root they would be the host's.
        qCritical().noquote() << "The simulated" << program.simulatedName
                              << "needs a scratch folder: --root DIR or ORVANE_ROOT";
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

    keepRuntimeFolderUnderRoot();
    // A terminating signal ends the event loop, so the closing line is logged.
    setSigActionListenerEndsEventLoop(true);
    int result = 0;
    {
        QApplication app(argc, argv);
        prepareProcess(program);
        std::unique_ptr<I_SimulatedUnit> unit;
        const ErrorCodeString simulated = startSimulatedUnit(program, options, simulate, &unit);
        if (simulated.errorCode != ERR_NONE) {
            qCritical().noquote() << simulated.toString();
            return 1;
        }
        std::unique_ptr<SimScenarioWatcher> scenario;
        if (unit && !options.scenario.isEmpty())
            scenario = std::make_unique<SimScenarioWatcher>(options.scenario, unit.get());

        Iu_MainWindow* window = program.window();
        ThreadedWorker* core = program.core(options, unit.get());
        if (unit)
            unit->attachCore(core);
        window->showFullScreen();
        QObject::connect(core, &ThreadedWorker::initialized, window, &Iu_MainWindow::initialize);
        QTimer::singleShot(30, core, &ThreadedWorker::startWorkerNonBlocking);
        result = app.exec();
        const int endingSignal = sigActionListenerSignal();
        if (endingSignal != 0)
            result = endingSignal;
        qInfo() << "Closed with error code" << result;
        if (endingSignal != 0) {
            // As the listener itself would end: the workers' threads may still
            // be logging, so no destructor runs after this.
            lock.release();
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(result);
        }
    }
    lock.release();
    return result;
}
