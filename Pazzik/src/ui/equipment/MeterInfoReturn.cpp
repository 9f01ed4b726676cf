#include "MeterInfoReturn.h"

#include "u_MeterInfo.h"
#include "ui/u_Page.h"

#include <QDebug>

void MeterInfoReturn::show(u_Page* from)
{
    const QString name = QStringLiteral("u_MeterInfo");
    from->gotoPage(name, false);
    const PazzikStatus& status = from->getPrevSystemStatus();
    if (auto* page = qobject_cast<u_MeterInfo*>(from->getPageWidget(name)))
        page->loadMeterInfos(status.meterInfos, status.meterForm);
    else
        qWarning() << Q_FUNC_INFO << "The page" << name << "took no meters";
}
