#include "DromilPageFactory.h"

#include "ui/equipment/u_ChargerDb.h"
#include "ui/equipment/u_ChargerInfo.h"
#include "ui/menus/u_DiagMenu.h"
#include "ui/menus/u_MainMenu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_PreferencesMenu.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/sequences/u_ManualTestSetup.h"
#include "ui/menus/u_UtilityMenu.h"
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
#include "ui/settings/u_GeneralOptions.h"
#include "ui/menus/u_PlaceholderPage.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"
#include "ui/results/u_SequenceResultDb.h"
#include "ui/results/u_SequenceResultSummary.h"
#include "ui/results/u_TestResult.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceSelector.h"

#include <QHash>
#include <functional>

namespace {
using PageMaker = std::function<u_Page*(u_MainWindow*)>;

template <typename Page>
PageMaker maker()
{
    return [](u_MainWindow* window) -> u_Page* { return new Page(window); };
}

const QHash<QString, PageMaker>& builtPages()
{
    static const QHash<QString, PageMaker> pages = {
        {QStringLiteral("u_MainMenu"), maker<u_MainMenu>()},
        {QStringLiteral("u_PreferencesMenu"), maker<u_PreferencesMenu>()},
        {QStringLiteral("u_SystemMenu"), maker<u_SystemMenu>()},
        {QStringLiteral("u_ManualMenu"), maker<u_ManualMenu>()},
        {QStringLiteral("u_DiagMenu"), maker<u_DiagMenu>()},
        {QStringLiteral("u_UtilityMenu"), maker<u_UtilityMenu>()},
        {QStringLiteral("u_CalibrationOptions"), maker<u_CalibrationOptions>()},
        {QStringLiteral("u_GeneralOptions"), maker<u_GeneralOptions>()},
        {QStringLiteral("u_TestingOptions"), maker<u_TestingOptions>()},
        {QStringLiteral("u_UserInfo"), maker<u_UserInfo>()},
        {QStringLiteral("u_SystemCalibration"), maker<u_SystemCalibration>()},
        {QStringLiteral("u_TemperatureInfo"), maker<u_TemperatureInfo>()},
        {QStringLiteral("u_ConfigurationInfo"), maker<u_ConfigurationInfo>()},
        {QStringLiteral("u_ViewMetrology"), maker<u_ViewMetrology>()},
        {QStringLiteral("u_ViewLogsDiag"), maker<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewLiveLogs"), maker<u_ViewLiveLogs>()},
        {QStringLiteral("u_ViewDbDiag"), maker<u_ViewDbDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), maker<u_ViewStatusDiag>()},
        {QStringLiteral("u_UtilityExperiments"), maker<u_UtilityExperiments>()},
        {QStringLiteral("u_UtilityOthers"), maker<u_UtilityOthers>()},
        {QStringLiteral("u_UtilityGfci"), maker<u_UtilityGfci>()},
        {QStringLiteral("u_UtilityPnSn"), maker<u_UtilityPnSn>()},
        {QStringLiteral("u_UtilitySetInfo"), maker<u_UtilitySetInfo>()},
        {QStringLiteral("u_UtilityDornel7Calib"), maker<u_UtilityDornel7Calib>()},
        {QStringLiteral("u_ChargerDb"), maker<u_ChargerDb>()},
        {QStringLiteral("u_ChargerInfo"), maker<u_ChargerInfo>()},
        {QStringLiteral("u_SequenceSelector"), maker<u_SequenceSelector>()},
        {QStringLiteral("u_ManualTestSetup"), maker<u_ManualTestSetup>()},
        {QStringLiteral("u_SequenceLibrary"), maker<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceEditor"), maker<u_SequenceEditor>()},
        {QStringLiteral("u_TestResult"), maker<u_TestResult>()},
        {QStringLiteral("u_SequenceResultSummary"), maker<u_SequenceResultSummary>()},
        {QStringLiteral("u_SequenceResultDb"), maker<u_SequenceResultDb>()},
        {QStringLiteral("u_ExtraInfo"), maker<u_ExtraInfo>()},
    };
    return pages;
}
}

const QStringList& DromilPageFactory::mainPages()
{
    static const QStringList pages = {QStringLiteral("u_MainMenu"), QStringLiteral("u_ManualTestSetup"),
                                      QStringLiteral("u_ViewLogsDiag")};
    return pages;
}

const QStringList& DromilPageFactory::pageNames()
{
    static const QStringList pages = {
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
    };
    return pages;
}

u_Page* DromilPageFactory::create(const QString& name, u_MainWindow* window)
{
    const PageMaker made = builtPages().value(name);
    if (made)
        return made(window);
    if (pageNames().contains(name) || mainPages().contains(name))
        return new u_PlaceholderPage(name, window);
    return nullptr;
}
