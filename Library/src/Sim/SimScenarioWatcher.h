#pragma once

#include <QObject>
#include <QString>

class I_SimulatedUnit;
class QFileSystemWatcher;

// Follows a scenario file while the program runs: an edit in place or a new
// file renamed over the old one (as editors and tests write it) reloads the
// simulated unit at once. A file that does not read changes nothing and the
// log says why.
class SimScenarioWatcher : public QObject
{
    Q_OBJECT

public:
    // The unit must outlive the watcher.
    SimScenarioWatcher(const QString& path, I_SimulatedUnit* unit, QObject* parent = nullptr);

    QString path() const { return file; }

public slots:
    void reload();

signals:
    // The unit took a new site from the file.
    void scenarioChanged();

private:
    QString file;
    I_SimulatedUnit* unit;
    QFileSystemWatcher* watcher;
};
