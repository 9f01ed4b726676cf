/*
 * Gives pages a shared database handle, the wording of errors and a way to the window, through
 * which they read the last status and send requests.
 */
#include "u_Page.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "u_MainWindow.h"

#include <QDebug>

u_Page::u_Page(u_MainWindow* window) : Iu_PageOf(window, *window), myWindow(window)
{
}

u_Page::~u_Page()
{
    qInfo() << "virtual u_Page::~u_Page()" << objectName();
}

DatabaseHandle& u_Page::myDB()
{
    // Built on the first call, when the path is resolved, and then kept for the rest of the
    // program.
    static DatabaseHandle handle(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")), false);
    return handle;
}

QString u_Page::errorText(const ErrorCodeString& error)
{
    // Code 103 with no message gives "Error: 103."
    if (error.errorString.isEmpty())
        return QStringLiteral("Error: %1.").arg(error.errorCode);
    return error.errorString;
}

const EvseCharger& u_Page::getChargerInfo() const
{
    return myWindow->getPrevSystemStatus().chargerInfo;
}

const EvsePort& u_Page::getPortInfo() const
{
    return myWindow->getPrevSystemStatus().portInfo;
}

void u_Page::setUserPreferences(const DromilPreferences& prefs, eLambda retLambda)
{
    emit myWindow->setUserPreferencesReq(prefs, retLambda);
}
