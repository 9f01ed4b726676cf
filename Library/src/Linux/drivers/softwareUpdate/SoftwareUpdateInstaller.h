#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// Readies a received software update package for its own script: checks the
// names, verifies the signature over the received bytes, unpacks those same
// bytes into a fresh private folder under the program's data folder and
// checks what the package holds. Nothing is written before the signature has
// been verified, and nothing here runs anything.
//
// A package "Pkg" unpacks to "<work folder>/Pkg/", which holds the program at
// "rootfs/opt/bin/<software name>" and the script "update.bash".
class SoftwareUpdateInstaller
{
public:
    // The private work folders are made in dataFolder ("SoftwareUpdate-"
    // and a random suffix); the key is the update-signing public key (PEM).
    // A package that unpacks to more than maxUnpackedSize bytes is refused.
    SoftwareUpdateInstaller(const QString& publicKeyPath, const QString& dataFolder, qint64 maxUnpackedSize);

    // On success *updateScript is the absolute path of the package's script,
    // made executable. Work folders of earlier updates are removed first.
    ErrorCodeString prepare(const QString& packageName, const QString& softwareName, const QByteArray& archive,
                            const QByteArray& signature, QString* updateScript) const;

    static const QString workFolderPrefix;

private:
    ErrorCodeString removeOldWorkFolders() const;

    QString publicKeyPath;
    QString dataFolder;
    qint64 maxUnpackedSize;
};
