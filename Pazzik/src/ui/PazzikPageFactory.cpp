#include "PazzikPageFactory.h"

#include "ui/menus/u_DiagMenu.h"
#include "ui/menus/u_MainMenu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_PreferencesMenu.h"
#include "ui/menus/u_SettingsMenu.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/system/u_CalibrationInfo.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "ui/system/u_Configuration.h"
#include "ui/manual/u_DisconnectMode.h"
#include "ui/manual/u_DriveActive.h"
#include "ui/manual/u_DriveSetup.h"
#include "ui/settings/u_GeneralOptions.h"
#include "ui/equipment/u_MeterDb.h"
#include "ui/equipment/u_MeterInfo.h"
#include "ui/equipment/u_MeterInfoEditor.h"
#include "ui/results/u_MeterSeqResultDb.h"
#include "ui/results/u_MeterTestResult.h"
#include "ui/manual/u_PlcMode.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceSelector.h"
#include "ui/results/u_SequenceStatus.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/sequences/u_UnitTestSetup.h"
#include "ui/settings/u_UserInfo.h"
#include "ui/diagnostics/u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"

#include <QHash>

#include <functional>

namespace {
using PazzikPageMaker = std::function<u_Page*(u_MainWindow*)>;

template <typename Page>
PazzikPageMaker pazzikMaker()
{
    return [](u_MainWindow* window) -> u_Page* { return new Page(window); };
}

const QHash<QString, PazzikPageMaker>& builtPages()
{
    static const QHash<QString, PazzikPageMaker> pages = {
        {QStringLiteral("u_SequenceSelector"), pazzikMaker<u_SequenceSelector>()},
        {QStringLiteral("u_UnitTestSetup"), pazzikMaker<u_UnitTestSetup>()},
        {QStringLiteral("u_DiagMenu"), pazzikMaker<u_DiagMenu>()},
        {QStringLiteral("u_ManualMenu"), pazzikMaker<u_ManualMenu>()},
        {QStringLiteral("u_PreferencesMenu"), pazzikMaker<u_PreferencesMenu>()},
        {QStringLiteral("u_SettingsMenu"), pazzikMaker<u_SettingsMenu>()},
        {QStringLiteral("u_SystemMenu"), pazzikMaker<u_SystemMenu>()},
        {QStringLiteral("u_TemperatureInfo"), pazzikMaker<u_TemperatureInfo>()},
        {QStringLiteral("u_MeterInfo"), pazzikMaker<u_MeterInfo>()},
        {QStringLiteral("u_MeterDb"), pazzikMaker<u_MeterDb>()},
        {QStringLiteral("u_MeterInfoEditor"), pazzikMaker<u_MeterInfoEditor>()},
        {QStringLiteral("u_CalibrationInfo"), pazzikMaker<u_CalibrationInfo>()},
        {QStringLiteral("u_Configuration"), pazzikMaker<u_Configuration>()},
        {QStringLiteral("u_GeneralOptions"), pazzikMaker<u_GeneralOptions>()},
        {QStringLiteral("u_TestingOptions"), pazzikMaker<u_TestingOptions>()},
        {QStringLiteral("u_CalibrationOptions"), pazzikMaker<u_CalibrationOptions>()},
        {QStringLiteral("u_UserInfo"), pazzikMaker<u_UserInfo>()},
        {QStringLiteral("u_DisconnectMode"), pazzikMaker<u_DisconnectMode>()},
        {QStringLiteral("u_PlcMode"), pazzikMaker<u_PlcMode>()},
        {QStringLiteral("u_ViewMetrology"), pazzikMaker<u_ViewMetrology>()},
        {QStringLiteral("u_ViewDbDiag"), pazzikMaker<u_ViewDbDiag>()},
        {QStringLiteral("u_ViewLogsDiag"), pazzikMaker<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), pazzikMaker<u_ViewStatusDiag>()},
        {QStringLiteral("u_SequenceStatus"), pazzikMaker<u_SequenceStatus>()},
        {QStringLiteral("u_SequenceSummary"), pazzikMaker<u_SequenceSummary>()},
        {QStringLiteral("u_MeterTestResult"), pazzikMaker<u_MeterTestResult>()},
        {QStringLiteral("u_MeterSeqResultDb"), pazzikMaker<u_MeterSeqResultDb>()},
        {QStringLiteral("u_DriveSetup"), pazzikMaker<u_DriveSetup>()},
        {QStringLiteral("u_DriveActive"), pazzikMaker<u_DriveActive>()},
        {QStringLiteral("u_SequenceLibrary"), pazzikMaker<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceEditor"), pazzikMaker<u_SequenceEditor>()},
    };
    return pages;
}
}

const QStringList& PazzikPageFactory::pageNames()
{
    static const QStringList names = {
        QStringLiteral("u_DiagMenu"),          QStringLiteral("u_ManualMenu"),
        QStringLiteral("u_PreferencesMenu"),   QStringLiteral("u_SettingsMenu"),
        QStringLiteral("u_SystemMenu"),        QStringLiteral("u_CalibrationInfo"),
        QStringLiteral("u_CalibrationOptions"), QStringLiteral("u_Configuration"),
        QStringLiteral("u_DisconnectMode"),    QStringLiteral("u_DriveActive"),
        QStringLiteral("u_DriveSetup"),        QStringLiteral("u_GeneralOptions"),
        QStringLiteral("u_MeterDb"),           QStringLiteral("u_MeterInfo"),
        QStringLiteral("u_MeterInfoEditor"),   QStringLiteral("u_MeterSeqResultDb"),
        QStringLiteral("u_MeterTestResult"),   QStringLiteral("u_PlcMode"),
        QStringLiteral("u_SequenceEditor"),    QStringLiteral("u_SequenceLibrary"),
        QStringLiteral("u_SequenceSelector"),  QStringLiteral("u_SequenceStatus"),
        QStringLiteral("u_SequenceSummary"),   QStringLiteral("u_TemperatureInfo"),
        QStringLiteral("u_TestingOptions"),    QStringLiteral("u_UnitTestSetup"),
        QStringLiteral("u_UserInfo"),          QStringLiteral("u_ViewDbDiag"),
        QStringLiteral("u_ViewLogsDiag"),      QStringLiteral("u_ViewMetrology"),
        QStringLiteral("u_ViewStatusDiag"),
    };
    return names;
}

u_Page* PazzikPageFactory::createMainPage(u_MainWindow* window)
{
    return new u_MainMenu(window);
}

u_Page* PazzikPageFactory::create(const QString& name, u_MainWindow* window)
{
    if (const PazzikPageMaker made = builtPages().value(name))
        return made(window);
    return nullptr;
}
