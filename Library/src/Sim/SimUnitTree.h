#pragma once

#include <QByteArray>
#include <QString>

// The system files a simulated unit shows its monitor, below the path root:
// the module's thermal zone, the light sensor's converter input, the
// connection manager's ethernet service, and USB drives as the automounter
// presents them (a node under /dev, a folder under /media, the mount table).
class SimUnitTree
{
public:
    explicit SimUnitTree(const QString& connmanService);

    // /dev, /media and an empty "/proc/mounts", each unless already there.
    void build();

    void setModuleTemperature(double degC);
    void setLightSensorRaw(int raw);
    void setDhcp(bool dhcp);

    void plugUsbDrive(const QString& name);
    // The node only: the folder stays, as after a drive pulled out unmounted.
    void removeUsbNode(const QString& name);
    // The one drive a scenario names, replacing the one plugged before; only
    // a plain name of letters and digits becomes a path, another is ignored.
    void applyUsbDrive(const QString& name);

    QString connmanService() const { return service; }

    // A system path's file under the root, its folders made first.
    static void writeSystemFile(const QString& systemPath, const QByteArray& content);
    static void writeIfMissing(const QString& systemPath, const QByteArray& content);

private:
    QString service;
    QString pluggedUsb;
};
