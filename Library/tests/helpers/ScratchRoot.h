#pragma once

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

// A temporary folder installed as the path root for the lifetime of the
// object, with helpers to build and inspect a fake system tree in it
// (paths are given as the system names them: "/sys/class/gpio/export").
class ScratchRoot
{
public:
    ScratchRoot() { RootPath::setRoot(dir.path()); }
    ~ScratchRoot() { RootPath::setRoot(QString()); }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    QString path(const QString& systemPath) const { return dir.path() + systemPath; }

    void makeDir(const QString& systemPath) const { QDir().mkpath(path(systemPath)); }

    void writeFile(const QString& systemPath, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(path(systemPath)).absolutePath());
        QFile file(path(systemPath));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QByteArray readFile(const QString& systemPath) const
    {
        QFile file(path(systemPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool exists(const QString& systemPath) const { return QFileInfo::exists(path(systemPath)); }

    // Every file under the root with its content, to show that nothing changed.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(file.mid(dir.path().size()), readFile(file.mid(dir.path().size())));
        }
        return files;
    }

private:
    QTemporaryDir dir;
};
