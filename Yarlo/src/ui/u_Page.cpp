#include "u_Page.h"

#include "u_MainWindow.h"

#include <QDebug>

u_Page::u_Page(u_MainWindow* window)
    : Iu_PageOf(window, *window), myWindow(window)
{
    // The page stack is as large as the screen allows; no page may widen it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

u_Page::~u_Page()
{
    qInfo() << "virtual u_Page::~u_Page()" << objectName();
}

void u_Page::setUserPreferences(const YarloPreferences& prefs, eLambda retLambda)
{
    const YarloPreferences copy = prefs;
    emit myWindow->setUserPreferencesReq(copy, retLambda);
}
