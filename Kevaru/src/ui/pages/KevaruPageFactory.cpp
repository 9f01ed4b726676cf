/*
 * Maps page names to functions that build the pages, so that a page can be created from its name
 * alone. The table is filled once, on first use, with real menus and with placeholders for the
 * remaining names; create looks a name up and calls its maker, making a new page at each call.
 */
#include "KevaruPageFactory.h"

#include "ui/pages/u_DiagMenu.h"
#include "ui/pages/u_ManualMenu.h"
#include "ui/pages/u_PlaceholderPage.h"
#include "ui/pages/u_SettingsMenu.h"
#include "ui/pages/u_SystemMenu.h"

namespace {
template <typename Page>
KevaruPageFactory::Maker page()
{
    return [](u_MainWindow* window) -> u_Page* { return new Page(window); };
}

// The lambda keeps its own copy of the name, since it runs long after the argument is gone.
KevaruPageFactory::Maker placeholder(const QString& name)
{
    return [name](u_MainWindow* window) -> u_Page* { return new u_PlaceholderPage(window, name); };
}

QMap<QString, KevaruPageFactory::Maker> buildMakers()
{
    QMap<QString, KevaruPageFactory::Maker> table = {
        {QStringLiteral("u_ManualMenu"), page<u_ManualMenu>()},
        {QStringLiteral("u_SettingsMenu"), page<u_SettingsMenu>()},
        {QStringLiteral("u_SystemMenu"), page<u_SystemMenu>()},
        {QStringLiteral("u_DiagMenu"), page<u_DiagMenu>()},
    };
    // Not built yet: settings, calibration and diagnostics pages, station
    // pages, live views, CT and VT pages, meter test and sequence pages.
    const char* const notYetBuilt[] = {
        "u_Harmonics", "u_Metrology", "u_Phasors", "u_Waveforms",
        "u_AdmittanceTestResult", "u_BurdenRatioTestResult", "u_BurdenTestResult",
        "u_Calibration", "u_CalibrationOptions", "u_DisplayOptions", "u_Configuration",
        "u_CtTestSetup", "u_DemagTestResult", "u_CtVerification", "u_VtVerification",
        "u_GeneralOptions", "u_MeterTestResult", "u_MeterTestSetup", "u_RatioTestResult",
        "u_SequenceEditor", "u_SequenceLibrary", "u_SequenceSummary", "u_SequenceSelector",
        "u_SiteDatabase", "u_SiteInfo", "u_SiteTestResults", "u_SiteScanResult",
        "u_TemperatureInfo", "u_TestingOptions", "u_UserInfo",
        "u_ViewDbDiag", "u_ViewLogsDiag", "u_ViewStatusDiag",
    };
    // An insert replaces an entry with the same key, so a page that gets a real maker above must
    // leave this list, or the placeholder would win.
    for (const char* name : notYetBuilt)
        table.insert(QLatin1String(name), placeholder(QLatin1String(name)));
    return table;
}
}

const QMap<QString, KevaruPageFactory::Maker>& KevaruPageFactory::makers()
{
    static const QMap<QString, Maker> table = buildMakers();
    return table;
}

u_Page* KevaruPageFactory::create(const QString& pageName, u_MainWindow* window)
{
    // An unknown name yields an empty maker and so a null pointer, which callers must expect.
    const Maker maker = makers().value(pageName);
    return maker ? maker(window) : nullptr;
}
