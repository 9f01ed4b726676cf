#include "DromilPageFactory.h"

#include "ui/menus/DromilMenuRows.h"

#include "ui/equipment/u_ChargerDb.h"
#include "ui/equipment/u_ChargerInfo.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_Menu.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/sequences/u_ManualTestSetup.h"
#include "ui/diagnostics/u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLiveLogs.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"
#include "ui/system/u_ConfigurationInfo.h"
#include "ui/system/u_ExtraInfo.h"
#include "ui/system/u_SystemCalibration.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/service/u_UtilityDornel7Calib.h"
#include "ui/service/u_UtilityExperiments.h"
#include "ui/service/u_UtilityGfci.h"
#include "ui/service/u_UtilityPnSn.h"
#include "ui/service/u_UtilitySetInfo.h"
#include "ui/service/u_UtilityOthers.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "Linux/ui/settings/GeneralOptionsPage.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"
#include "ui/results/u_SequenceResultDb.h"
#include "ui/results/u_SequenceResultSummary.h"
#include "ui/results/u_TestResult.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceSelector.h"


DromilPageFactory::Makers DromilPageFactory::table()
{
    Makers pages = {
        {QStringLiteral("u_SystemMenu"), Makers::of<u_SystemMenu>()},
        {QStringLiteral("u_ManualMenu"), Makers::of<u_ManualMenu>()},
        {QStringLiteral("u_CalibrationOptions"), Makers::of<u_CalibrationOptions>()},
        {QStringLiteral("u_GeneralOptions"),
         [](u_MainWindow* window) -> u_Page* {
             return new GeneralOptionsPage<u_Page, Ui_u_GeneralOptions, DromilPreferences>(
                 window, QStringLiteral("GENERAL OPTIONS"), QStringLiteral("u_PreferencesMenu"), QStringLiteral("UTC"));
         }},
        {QStringLiteral("u_TestingOptions"), Makers::of<u_TestingOptions>()},
        {QStringLiteral("u_UserInfo"), Makers::of<u_UserInfo>()},
        {QStringLiteral("u_SystemCalibration"), Makers::of<u_SystemCalibration>()},
        {QStringLiteral("u_TemperatureInfo"), Makers::of<u_TemperatureInfo>()},
        {QStringLiteral("u_ConfigurationInfo"), Makers::of<u_ConfigurationInfo>()},
        {QStringLiteral("u_ViewMetrology"), Makers::of<u_ViewMetrology>()},
        {QStringLiteral("u_ViewLogsDiag"), Makers::of<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewLiveLogs"), Makers::of<u_ViewLiveLogs>()},
        {QStringLiteral("u_ViewDbDiag"), Makers::of<u_ViewDbDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), Makers::of<u_ViewStatusDiag>()},
        {QStringLiteral("u_UtilityExperiments"), Makers::of<u_UtilityExperiments>()},
        {QStringLiteral("u_UtilityOthers"), Makers::of<u_UtilityOthers>()},
        {QStringLiteral("u_UtilityGfci"), Makers::of<u_UtilityGfci>()},
        {QStringLiteral("u_UtilityPnSn"), Makers::of<u_UtilityPnSn>()},
        {QStringLiteral("u_UtilitySetInfo"), Makers::of<u_UtilitySetInfo>()},
        {QStringLiteral("u_UtilityDornel7Calib"), Makers::of<u_UtilityDornel7Calib>()},
        {QStringLiteral("u_ChargerDb"), Makers::of<u_ChargerDb>()},
        {QStringLiteral("u_ChargerInfo"), Makers::of<u_ChargerInfo>()},
        {QStringLiteral("u_SequenceSelector"), Makers::of<u_SequenceSelector>()},
        {QStringLiteral("u_ManualTestSetup"), Makers::of<u_ManualTestSetup>()},
        {QStringLiteral("u_SequenceLibrary"), Makers::of<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceEditor"), Makers::of<u_SequenceEditor>()},
        {QStringLiteral("u_TestResult"), Makers::of<u_TestResult>()},
        {QStringLiteral("u_SequenceResultSummary"), Makers::of<u_SequenceResultSummary>()},
        {QStringLiteral("u_SequenceResultDb"), Makers::of<u_SequenceResultDb>()},
        {QStringLiteral("u_ExtraInfo"), Makers::of<u_ExtraInfo>()},
    };
    pages.addMenus<u_Menu>(DromilMenuRows::pageRows());
    pages.listAs({
        QStringLiteral("u_PreferencesMenu"),    QStringLiteral("u_SystemMenu"),
        QStringLiteral("u_ManualMenu"),         QStringLiteral("u_DiagMenu"),
        QStringLiteral("u_UtilityMenu"),        QStringLiteral("u_CalibrationOptions"),
        QStringLiteral("u_ConfigurationInfo"),  QStringLiteral("u_ExtraInfo"),
        QStringLiteral("u_GeneralOptions"),     QStringLiteral("u_TestResult"),
        QStringLiteral("u_ViewMetrology"),      QStringLiteral("u_SequenceEditor"),
        QStringLiteral("u_SequenceLibrary"),    QStringLiteral("u_SequenceResultSummary"),
        QStringLiteral("u_SequenceSelector"),   QStringLiteral("u_ChargerDb"),
        QStringLiteral("u_ChargerInfo"),        QStringLiteral("u_SystemCalibration"),
        QStringLiteral("u_TemperatureInfo"),    QStringLiteral("u_TestingOptions"),
        QStringLiteral("u_SequenceResultDb"),   QStringLiteral("u_UserInfo"),
        QStringLiteral("u_UtilityExperiments"), QStringLiteral("u_UtilityGfci"),
        QStringLiteral("u_UtilityOthers"),      QStringLiteral("u_UtilityDornel7Calib"),
        QStringLiteral("u_UtilityPnSn"),        QStringLiteral("u_UtilitySetInfo"),
        QStringLiteral("u_ViewDbDiag"),         QStringLiteral("u_ViewLiveLogs"),
        QStringLiteral("u_ViewLogsDiag"),       QStringLiteral("u_ViewStatusDiag"),
    });
    return pages;
}

const QStringList& DromilPageFactory::mainPages()
{
    static const QStringList pages = {QStringLiteral("u_MainMenu"), QStringLiteral("u_ManualTestSetup"),
                                      QStringLiteral("u_ViewLogsDiag")};
    return pages;
}
