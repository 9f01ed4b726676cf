/*
 * Tells the shared log viewer which folder to use and caps the reading of a file at
 * readLimitBytes, 2,097,152 bytes.
 */
#include "u_ViewLogsDiag.h"

#include "Common/drivers/RootPath.h"

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* window) : LogViewerPage(window, QStringLiteral("LOGS")) {}

QString u_ViewLogsDiag::logFolder()
{
    return RootPath::resolve(QStringLiteral("/home/root/Kevaru/logs"));
}

QString u_ViewLogsDiag::readLogText(const QString& path)
{
    return LogFolderFiles::readText(path, readLimitBytes);
}
