#include "Sim/SimScenarioWatcher.h"

#include "Sim/I_SimulatedUnit.h"

#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>

SimScenarioWatcher::SimScenarioWatcher(const QString& path, I_SimulatedUnit* simulatedUnit, QObject* parent)
    : QObject(parent),
      file(QFileInfo(path).absoluteFilePath()),
      unit(simulatedUnit),
      watcher(new QFileSystemWatcher(this))
{
    // The folder too: a file renamed over the watched one drops out of the
    // file watch, and only the folder sees it come back.
    watcher->addPath(QFileInfo(file).absolutePath());
    watcher->addPath(file);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &SimScenarioWatcher::reload);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &SimScenarioWatcher::reload);
}

void SimScenarioWatcher::reload()
{
    if (!QFileInfo::exists(file))
        return; // between an unlink and the rename that follows it
    if (!watcher->files().contains(file))
        watcher->addPath(file);
    bool changed = false;
    const ErrorCodeString result = unit->reloadScenario(file, &changed);
    if (result.errorCode != ERR_NONE) {
        qWarning().noquote() << "Scenario not changed:" << file << result.toString();
        return;
    }
    if (!changed)
        return;
    qInfo().noquote() << "Scenario changed:" << file;
    emit scenarioChanged();
}
