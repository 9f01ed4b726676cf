/*
 * Maps page names to the functions that make the pages, so that a page can be asked for by its
 * name. A row pairs a text key with a page class, or with a lambda where the class needs more
 * arguments. The compiler checks the class but not the key, so a misspelt key shows itself at run
 * time. The menus share one class and are added from rows of data after the list.
 */
#include "KevaruPageFactory.h"

#include "ui/menus/KevaruMenuRows.h"
#include "ui/menus/u_Menu.h"

#include "ui/ct/u_AdmittanceTestResult.h"
#include "ui/ct/u_BurdenRatioTestResult.h"
#include "ui/ct/u_BurdenTestResult.h"
#include "ui/system/u_Calibration.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "ui/system/u_Configuration.h"
#include "ui/ct/u_CtTestSetup.h"
#include "ui/stations/u_CtVerification.h"
#include "ui/ct/u_DemagTestResult.h"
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
#include "ui/stations/u_SiteDatabase.h"
#include "ui/stations/u_SiteInfo.h"
#include "ui/results/u_SiteScanResult.h"
#include "ui/results/u_SiteTestResults.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"
#include "ui/stations/u_VtVerification.h"
#include "ui/live/u_Waveforms.h"

// PageFactoryOf gets at this private method as the class's friend. A new page needs its header
// above and a row here, under the name it is asked for by.
KevaruPageFactory::Makers KevaruPageFactory::table()
{
    // Listing the pages makes none of them: a row holds the way to make a page, and the page's
    // constructor runs when that is called.
    Makers pages = {
        {QStringLiteral("u_ManualMenu"), Makers::of<u_ManualMenu>()},
        {QStringLiteral("u_SystemMenu"), Makers::of<u_SystemMenu>()},
        {QStringLiteral("u_Metrology"), Makers::of<u_Metrology>()},
        {QStringLiteral("u_Phasors"), Makers::of<u_Phasors>()},
        {QStringLiteral("u_Waveforms"), Makers::of<u_Waveforms>()},
        {QStringLiteral("u_Harmonics"), Makers::of<u_Harmonics>()},
        {QStringLiteral("u_SiteScanResult"), Makers::of<u_SiteScanResult>()},
        {QStringLiteral("u_SiteDatabase"), Makers::of<u_SiteDatabase>()},
        {QStringLiteral("u_SiteTestResults"), Makers::of<u_SiteTestResults>()},
        {QStringLiteral("u_SiteInfo"), Makers::of<u_SiteInfo>()},
        {QStringLiteral("u_Calibration"), Makers::of<u_Calibration>()},
        {QStringLiteral("u_CalibrationOptions"), Makers::of<u_CalibrationOptions>()},
        {QStringLiteral("u_Configuration"), Makers::of<u_Configuration>()},
        {QStringLiteral("u_DisplayOptions"), Makers::of<u_DisplayOptions>()},
        {QStringLiteral("u_GeneralOptions"), Makers::of<u_GeneralOptions>()},
        {QStringLiteral("u_TemperatureInfo"), Makers::of<u_TemperatureInfo>()},
        {QStringLiteral("u_TestingOptions"), Makers::of<u_TestingOptions>()},
        {QStringLiteral("u_UserInfo"), Makers::of<u_UserInfo>()},
        {QStringLiteral("u_ViewDbDiag"),
         [](u_MainWindow* window) -> u_Page* {
             // This page is a library template that also takes two of u_Page's keys, F4 and F5, so
             // it is made by a lambda of its own. The written return type turns the pointer into a
             // u_Page*; without it the lambda would return the template's own type.
             return new DbViewerPage<u_Page, Ui_u_ViewDbDiag>(window, u_Page::F4, u_Page::F5);
         }},
        {QStringLiteral("u_ViewLogsDiag"), Makers::of<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), Makers::of<u_ViewStatusDiag>()},
        {QStringLiteral("u_CtTestSetup"), Makers::of<u_CtTestSetup>()},
        {QStringLiteral("u_RatioTestResult"), Makers::of<u_RatioTestResult>()},
        {QStringLiteral("u_BurdenRatioTestResult"), Makers::of<u_BurdenRatioTestResult>()},
        {QStringLiteral("u_AdmittanceTestResult"), Makers::of<u_AdmittanceTestResult>()},
        {QStringLiteral("u_DemagTestResult"), Makers::of<u_DemagTestResult>()},
        {QStringLiteral("u_BurdenTestResult"), Makers::of<u_BurdenTestResult>()},
        {QStringLiteral("u_CtVerification"), Makers::of<u_CtVerification>()},
        {QStringLiteral("u_VtVerification"), Makers::of<u_VtVerification>()},
        {QStringLiteral("u_MeterTestSetup"), Makers::of<u_MeterTestSetup>()},
        {QStringLiteral("u_MeterTestResult"), Makers::of<u_MeterTestResult>()},
        {QStringLiteral("u_SequenceSelector"), Makers::of<u_SequenceSelector>()},
        {QStringLiteral("u_SequenceEditor"), Makers::of<u_SequenceEditor>()},
        {QStringLiteral("u_SequenceLibrary"), Makers::of<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceSummary"), Makers::of<u_SequenceSummary>()},
    };
    // The menus come after the list because they are data: each row of KevaruMenuRows names one,
    // and u_Menu serves them all. A new menu is therefore a new row there, not a line above.
    pages.addMenus<u_Menu>(KevaruMenuRows::pageRows());
    return pages;
}
