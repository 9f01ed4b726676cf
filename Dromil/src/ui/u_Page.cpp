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
    static DatabaseHandle handle(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")), false);
    return handle;
}

QString u_Page::errorText(const ErrorCodeString& error)
{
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

void u_Page::gotoDornel7CalMode(eLambda retLambda)
{
    emit myWindow->gotoDornel7CalModeReq(retLambda);
}

void u_Page::setUserPreferences(const DromilPreferences& prefs, eLambda retLambda)
{
    emit myWindow->setUserPreferencesReq(prefs, retLambda);
}

void u_Page::setConfiguration(const DromilConfig& config, eLambda retLambda)
{
    emit myWindow->setConfigurationReq(config, retLambda);
}

void u_Page::setEvseCharger(const EvseCharger& charger, const QString& portName, eLambda retLambda)
{
    emit myWindow->setEvseChargerReq(charger, portName, retLambda);
}

void u_Page::passFailEvseTestResult(qint32 index, qint32 iteration, double pricePerKWh, double energyWh, double sale,
                                    eLambda retLambda)
{
    emit myWindow->passFailEvsePortResultReq(index, iteration, pricePerKWh, energyWh, sale, retLambda);
}

void u_Page::gfciSetGfciProx(const GfciProxStruct& prox, eLambda retLambda)
{
    emit myWindow->gfciSetGfciProxReq(prox, retLambda);
}

void u_Page::gfciSetGroundFault(const GfciGroundFaultParams& params, eLambda retLambda)
{
    emit myWindow->gfciSetGroundFaultReq(params, retLambda);
}

void u_Page::gfciSetDiagControl(qint32 diagIndex, bool enable, eLambda retLambda)
{
    emit myWindow->gfciSetDiagControlReq(diagIndex, enable, retLambda);
}

void u_Page::mitmSetProductInfo(const MitmProductInfo& info, eLambda retLambda)
{
    emit myWindow->mitmSetProductInfoReq(info, retLambda);
}

void u_Page::mitmSetProxSwitchBtn(bool enable, eLambda retLambda)
{
    emit myWindow->mitmSetProxSwitchBtnReq(enable, retLambda);
}

void u_Page::setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& pn, const SerialNumber& sn,
                                         eLambda retLambda)
{
    emit myWindow->setMcDeviceSerialPartNumberReq(addr, pn, sn, retLambda);
}
