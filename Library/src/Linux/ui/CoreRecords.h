#pragma once

// The main window's latest copy of each record its core broadcasts: pages
// read the instrument state only from these. A program's window takes it as
// a second base over its own record types.
template <class Status, class Preferences, class Config, class FixedConfig>
class CoreRecords
{
public:
    using StatusType = Status;
    using PreferencesType = Preferences;
    using ConfigType = Config;
    using FixedConfigType = FixedConfig;

    const Status& getPrevSystemStatus() const { return prvSystemStatus; }
    const Preferences& getPrevUserPrefs() const { return myPrefs; }
    const Config& getPrevConfig() const { return myConfig; }
    const FixedConfig& getPrevFixedConfig() const { return myFixedConfig; }

protected:
    // A broadcast goes to the page in front (if any) before it is kept: the
    // page still sees the copy before it.
    template <class Page>
    void passStatus(Page* page, const Status& status)
    {
        if (page)
            page->systemStatusUpdated(status);
        prvSystemStatus = status;
    }
    template <class Page>
    void passPreferences(Page* page, const Preferences& prefs)
    {
        if (page)
            page->userPrefUpdated(prefs);
        myPrefs = prefs;
    }
    template <class Page>
    void passConfig(Page* page, const Config& config, const FixedConfig& fixedConfig)
    {
        if (page)
            page->configUpdated(config, fixedConfig);
        myConfig = config;
        myFixedConfig = fixedConfig;
    }

    Status prvSystemStatus;
    Preferences myPrefs;
    Config myConfig;
    FixedConfig myFixedConfig;
};
