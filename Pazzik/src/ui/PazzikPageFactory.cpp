/*
 * Binds page names to the code that constructs each page, so that the window can make a page from
 * its name alone. table() first takes the pages with a class of their own, then adds the menus
 * described by rows, and last gives the list of names. The main page stays outside the table and
 * has its own function. ModePageDispatch answers with the same name strings, and nothing at
 * compile time ties the two together, so a renamed page has to be changed in both.
 */
#include "PazzikPageFactory.h"

#include "ui/menus/PazzikMenuRows.h"

#include "ui/menus/u_MainMenu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_Menu.h"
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
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"

PazzikPageFactory::Makers PazzikPageFactory::table()
{
    // Key and class are paired by hand: a key with a typing error still compiles, and the page is
    // then not found under its proper name. A new page needs its include, a row here and its name
    // in the listAs() call below.
    Makers pages = {
        {QStringLiteral("u_SequenceSelector"), Makers::of<u_SequenceSelector>()},
        {QStringLiteral("u_UnitTestSetup"), Makers::of<u_UnitTestSetup>()},
        {QStringLiteral("u_ManualMenu"), Makers::of<u_ManualMenu>()},
        {QStringLiteral("u_SystemMenu"), Makers::of<u_SystemMenu>()},
        {QStringLiteral("u_TemperatureInfo"), Makers::of<u_TemperatureInfo>()},
        {QStringLiteral("u_MeterInfo"), Makers::of<u_MeterInfo>()},
        {QStringLiteral("u_MeterDb"), Makers::of<u_MeterDb>()},
        {QStringLiteral("u_MeterInfoEditor"), Makers::of<u_MeterInfoEditor>()},
        {QStringLiteral("u_CalibrationInfo"), Makers::of<u_CalibrationInfo>()},
        {QStringLiteral("u_Configuration"), Makers::of<u_Configuration>()},
        {QStringLiteral("u_GeneralOptions"), Makers::of<u_GeneralOptions>()},
        {QStringLiteral("u_TestingOptions"), Makers::of<u_TestingOptions>()},
        {QStringLiteral("u_CalibrationOptions"), Makers::of<u_CalibrationOptions>()},
        {QStringLiteral("u_UserInfo"), Makers::of<u_UserInfo>()},
        {QStringLiteral("u_DisconnectMode"), Makers::of<u_DisconnectMode>()},
        {QStringLiteral("u_PlcMode"), Makers::of<u_PlcMode>()},
        {QStringLiteral("u_ViewMetrology"), Makers::of<u_ViewMetrology>()},
        {QStringLiteral("u_ViewDbDiag"),
         [](u_MainWindow* window) -> u_Page* {
             // This page is a template instance whose constructor takes two keys besides the
             // window, so it is made by a lambda instead of Makers::of. The return type is written
             // out because the lambda would otherwise return a pointer to the derived class.
             return new DbViewerPage<u_Page, Ui_u_ViewDbDiag>(window, u_Page::F1, u_Page::F4);
         }},
        {QStringLiteral("u_ViewLogsDiag"), Makers::of<u_ViewLogsDiag>()},
        {QStringLiteral("u_ViewStatusDiag"), Makers::of<u_ViewStatusDiag>()},
        {QStringLiteral("u_SequenceStatus"), Makers::of<u_SequenceStatus>()},
        {QStringLiteral("u_SequenceSummary"), Makers::of<u_SequenceSummary>()},
        {QStringLiteral("u_MeterTestResult"), Makers::of<u_MeterTestResult>()},
        {QStringLiteral("u_MeterSeqResultDb"), Makers::of<u_MeterSeqResultDb>()},
        {QStringLiteral("u_DriveSetup"), Makers::of<u_DriveSetup>()},
        {QStringLiteral("u_DriveActive"), Makers::of<u_DriveActive>()},
        {QStringLiteral("u_SequenceLibrary"), Makers::of<u_SequenceLibrary>()},
        {QStringLiteral("u_SequenceEditor"), Makers::of<u_SequenceEditor>()},
    };
    // u_DiagMenu, u_PreferencesMenu and u_SettingsMenu are listed below but have no row above, as
    // they have no class of their own here; this is the step that adds menus from rows.
    // u_ManualMenu and u_SystemMenu do have classes and stand in the table.
    pages.addMenus<u_Menu>(PazzikMenuRows::pageRows());
    pages.listAs({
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
    });
    return pages;
}

// Constructs a new u_MainMenu at each call and keeps no pointer to it, so calling it twice gives
// two main pages.
u_Page* PazzikPageFactory::createMainPage(u_MainWindow* window)
{
    return new u_MainMenu(window);
}
