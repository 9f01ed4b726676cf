#include "MeterInfoReturn.h"

#include "ui/u_Page.h"

#include <QDebug>
#include <QMetaObject>
#include <QVector>

void MeterInfoReturn::show(u_Page* from)
{
    const QString name = QStringLiteral("u_MeterInfo");
    from->gotoPage(name, false);
    QWidget* page = from->getPageWidget(name);
    const PazzikStatus& status = from->getPrevSystemStatus();
    // Found by name, as every page hands data to another: the meter
    // information page takes it through its invokable loader
    // loadMeterInfos(QVector<Meter>, quint8).
    const bool loaded = page
        && QMetaObject::invokeMethod(page, "loadMeterInfos", Qt::DirectConnection,
                                     Q_ARG(QVector<Meter>, status.meterInfos), Q_ARG(quint8, status.meterForm));
    if (!loaded)
        qWarning() << Q_FUNC_INFO << "The page" << name << "took no meters";
}
