#include "KevaruPageFactory.h"

#include "ui/ct/u_AdmittanceTestResult.h"
#include "ui/ct/u_BurdenRatioTestResult.h"
#include "ui/ct/u_BurdenTestResult.h"
#include "ui/system/u_Calibration.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "ui/system/u_Configuration.h"
#include "ui/ct/u_CtTestSetup.h"
#include "ui/stations/u_CtVerification.h"
#include "ui/ct/u_DemagTestResult.h"
#include "ui/menus/u_DiagMenu.h"
#include "ui/settings/u_DisplayOptions.h"
#include "ui/settings/u_GeneralOptions.h"
#include "ui/live/u_Harmonics.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/meter/u_MeterTestResult.h"
#include "ui/meter/u_MeterTestSetup.h"
#include "ui/live/u_Metrology.h"
#include "ui/live/u_Phasors.h"
#include "ui/ct/u_RatioTestResult.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceSelector.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/menus/u_SettingsMenu.h"
#include "ui/stations/u_SiteDatabase.h"
#include "ui/stations/u_SiteInfo.h"
#include "ui/results/u_SiteScanResult.h"
#include "ui/results/u_SiteTestResults.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"
#include "ui/diagnostics/u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"
#include "ui/stations/u_VtVerification.h"
#include "ui/live/u_Waveforms.h"

namespace {
template <typename Page>
KevaruPageFactory::Maker page()
{
    return [](u_MainWindow* window) -> u_Page* { return new Page(window); };
}

QMap<QString, KevaruPageFactory::Maker> buildMakers()
{
    QMap<QString, KevaruPageFactory::Maker> table = {
        {QStringLiteral("u_ManualMenu"), page<u_ManualMenu>()},
        {QStringLiteral("u_SettingsMenu"), page<u_SettingsMenu>()},
        {QStringLiteral("u_SystemMenu"), page<u_SystemMenu>()},
        {QStringLiteral("u_DiagMenu"), page<u_DiagMenu>()},
        {QStringLiteral("u_Metrology"), page<u_Metrology>()},
        {QStringLiteral("u_Phasors"), page<u_Phasors>()},
        {QStringLiteral("u_Waveforms"), page<u_Waveforms>()},
        {QStringLiteral("u_Harmonics"), page<u_Harmonics>()},
        {QStringLiteral("u_SiteScanResult"), page<u_SiteScanResult>()},
        {QStringLiteral("u_SiteDatabase"), page<u_SiteDatabase>()},
        {QStringLiteral("u_SiteTestResults"), page<u_SiteTestResults>()},
        {QStringLiteral("u_SiteInfo"), page<u_SiteInfo>()},
        {QStringLiteral("u_Calibration"), page<u_Calibration>()},
        {QStringLiteral("u_CalibrationOptions"), page<u_CalibrationOptions>()},
        {QStringLiteral("u_Configuration"), page<u_Configuration>()},
        {QStringLiteral("u_DisplayOptions"), page<u_DisplayOptions>()},
        {QStringLiteral("u_GeneralOptions"), page<u_GeneralOptions>()},
        {QStringLiteral("u_TemperatureInfo"), page<u_TemperatureInfo>()},
        {QStringLiteral("u_TestingOptions"), page<u_TestingOptions>()},
        {QStringLiteral("u_UserInfo"), page<u_UserInfo>()},
        {QStringLiteral("u_ViewDbDiag"), page<u_ViewDbDiag>()},
        {QStringLiteral("u_ViewLogsDiag"), page<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), page<u_ViewStatusDiag>()},
        {QStringLiteral("u_CtTestSetup"), page<u_CtTestSetup>()},
        {QStringLiteral("u_RatioTestResult"), page<u_RatioTestResult>()},
        {QStringLiteral("u_BurdenRatioTestResult"), page<u_BurdenRatioTestResult>()},
        {QStringLiteral("u_AdmittanceTestResult"), page<u_AdmittanceTestResult>()},
        {QStringLiteral("u_DemagTestResult"), page<u_DemagTestResult>()},
        {QStringLiteral("u_BurdenTestResult"), page<u_BurdenTestResult>()},
        {QStringLiteral("u_CtVerification"), page<u_CtVerification>()},
        {QStringLiteral("u_VtVerification"), page<u_VtVerification>()},
        {QStringLiteral("u_MeterTestSetup"), page<u_MeterTestSetup>()},
        {QStringLiteral("u_MeterTestResult"), page<u_MeterTestResult>()},
        {QStringLiteral("u_SequenceSelector"), page<u_SequenceSelector>()},
        {QStringLiteral("u_SequenceEditor"), page<u_SequenceEditor>()},
        {QStringLiteral("u_SequenceLibrary"), page<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceSummary"), page<u_SequenceSummary>()},
    };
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
    const Maker maker = makers().value(pageName);
    return maker ? maker(window) : nullptr;
}
