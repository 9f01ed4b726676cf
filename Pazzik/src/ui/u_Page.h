#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetPowerPair.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/Iu_PageOf.h"
#include "u_MainWindow.h"

#include <QVector>

class DatabaseHandle;

// Base of every meter test board page, on the library's record page (its
// requests go out through the page's generic request): the preferences
// request the library's pages use, the pages' shared database handle and
// the phasor helpers the pages share.
class u_Page : public Iu_PageOf<PazzikRecords>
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

    const QVector<Meter>& getMeterInfos() const;

    void setUserPreferences(const PazzikPreferences& nPrefs, eLambda retLambda);

    // Meters made for one form, one per expected socket (one on a socketless
    // unit), sent with the service "Universal".
    void setMeterInfoByForm(uint8_t form);
    // The network setup popup, fed the status's networks every 300 ms while
    // it is open; returns when it is closed.
    void showNetworksPopup();
    QVector<Meter> metersForForm(uint8_t form) const;

    // The voltage a meter element wired as mPair sees while the generator runs cdefs.
    static MtrChan deriveMeterViewVoltage(const MetPowerPair& mPair, const WfgSetup& cdefs);
    // A message carrying text from data (the core's reasons, names) for a
    // popup: shown as typed, never read as markup.
    static QString asPlainMessage(const QString& text);
    // The wiring of an element's voltage input: "A-N", "A-B", "C+B" or "NA".
    static QString getVoltagePhaseString(const MetPowerPair& powPair);

    // A page takes the language with the preferences.
    void userPrefUpdated(const PazzikPreferences& prefs) override;

public slots:
    virtual void retranslateUI();

protected:
    u_MainWindow* myWindow;
    eLambda showErrLambda;
};
