#pragma once

#include "Linux/ui/Iu_Page.h"

class QHideEvent;
class QKeyEvent;
class QShowEvent;

// The page base a program's u_Page needs over its window's CoreRecords: read
// access to the copies, the three hooks through which a page follows them,
// and their replay (configuration, preferences, status) each time the page is
// shown, so a page fills itself the same way either time.
template <class Records>
class Iu_PageOf : public Iu_Page
{
public:
    using Status = typename Records::StatusType;
    using Preferences = typename Records::PreferencesType;
    using Config = typename Records::ConfigType;
    using FixedConfig = typename Records::FixedConfigType;

    Iu_PageOf(Iu_MainWindow* window, const Records& records) : Iu_Page(window), records(records) {}

    const Status& getPrevSystemStatus() const { return records.getPrevSystemStatus(); }
    const Preferences& getPrevUserPrefs() const { return records.getPrevUserPrefs(); }
    const Config& getPrevConfig() const { return records.getPrevConfig(); }
    const FixedConfig& getPrevFixedConfig() const { return records.getPrevFixedConfig(); }

    virtual void systemStatusUpdated(const Status&) {}
    virtual void userPrefUpdated(const Preferences&) {}
    virtual void configUpdated(const Config&, const FixedConfig&) {}

    // True when the status holds a GPS fix; else says there is none.
    bool hasGpsFix()
    {
        const Status& status = getPrevSystemStatus();
        if (status.latitude != 0 && status.longitude != 0)
            return true;
        this->showErrorMsg(QStringLiteral("Failed to get valid GPS coordinates!"), 0);
        return false;
    }

    // Tests reach the page's own key handling through this.
    bool handleKey(qint32 key) { return processKeyEvent(key); }

protected:
    bool _keyPressEvent(QKeyEvent*) override { return false; }
    void _showEvent(QShowEvent*) override
    {
        configUpdated(getPrevConfig(), getPrevFixedConfig());
        userPrefUpdated(getPrevUserPrefs());
        systemStatusUpdated(getPrevSystemStatus());
    }
    void _hideEvent(QHideEvent*) override {}

private:
    const Records& records;
};
