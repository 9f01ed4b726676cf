#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetPowerPair.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/Iu_Page.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QVector>

class DatabaseHandle;
class u_MainWindow;

// Base of every meter test board page: read access to the main window's
// copies of the core's records, the hooks through which a page follows them
// (also run on every show, so a page fills itself the same way either time),
// one forwarder per request of this program (each raises the window's signal
// with copies of its arguments), the pages' shared database handle and the
// phasor helpers the pages share.
class u_Page : public Iu_Page
{
    Q_OBJECT

public:
    // One phasor: rms in volts, phase in degrees.
    struct MtrChan
    {
        double rms = 0.0;
        double phase = 0.0;
    };

    explicit u_Page(u_MainWindow* mWindow);
    ~u_Page() override;

    // One handle for all pages, on the unit's database; opened by its first query.
    static DatabaseHandle& myDB();

    const PazzikStatus& getPrevSystemStatus() const;
    const PazzikPreferences& getPrevUserPrefs() const;
    const PazzikConfig& getPrevConfig() const;
    const PazzikFixedConfig& getPrevFixedConfig() const;
    const QVector<Meter>& getMeterInfos() const;

    void gotoMeterDriveMode(const QString& wfgSetupName, const WfgSetup& cdefs, const QString& nService,
                            eLambda retLambda);
    void gotoPulseAlignMode(const QString& wfgSetupName, const WfgSetup& cdefs, const QString& nService,
                            eLambda retLambda);
    void gotoDisconnectMode(double current, bool enaBV, eLambda retLambda);
    void gotoPlcMode(double voltage, double current, eLambda retLambda);
    void gotoWfgCalMode(eLambda retLambda);
    void setUserPreferences(const PazzikPreferences& nPrefs, eLambda retLambda);
    void setNetworkInfo(const Network& mNet, const Network& sNet, eLambda retLambda);
    void setMeterInfo(const QVector<Meter>& meterList, const QString& service, eLambda retLambda);
    void confirmMeterReadings(double kWHrF, double kWhrR, double kW, double kVarHrF, double kVarHrR, double cKVar,
                              eLambda retLambda);
    void unmountFlashDrive(const QString& deviceName, eLambda retLambda);
    void backupDb(const QString& filePath, eLambda retLambda);

    // Meters made for one form, one per expected socket (one on a socketless
    // unit), sent with the service "Universal".
    void setMeterInfoByForm(uint8_t form);
    // The network setup popup, fed the status's networks every 300 ms while
    // it is open; returns when it is closed.
    void showNetworksPopup();
    QVector<Meter> metersForForm(uint8_t form) const;

    // The voltage a meter element wired as mPair sees while the generator runs cdefs.
    static MtrChan deriveMeterViewVoltage(const MetPowerPair& mPair, const WfgSetup& cdefs);
    static QString getPhaseName(int32_t phase);
    // A message carrying text from data (the core's reasons, names) for a
    // popup: shown as typed, never read as markup.
    static QString asPlainMessage(const QString& text);
    // The wiring of an element's voltage input: "A-N", "A-B", "C+B" or "NA".
    static QString getVoltagePhaseString(const MetPowerPair& powPair);

    // Tests reach the page's own key handling through this.
    bool handleKey(qint32 key) { return processKeyEvent(key); }

public slots:
    virtual void systemStatusUpdated(const PazzikStatus& status);
    virtual void userPrefUpdated(const PazzikPreferences& prefs);
    virtual void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    virtual void retranslateUI();

protected:
    bool _keyPressEvent(QKeyEvent* event) override;
    void _showEvent(QShowEvent* event) override;
    void _hideEvent(QHideEvent* event) override;

    u_MainWindow* myWindow;
    eLambda showErrLambda;
};
