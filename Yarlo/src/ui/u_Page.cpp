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

void u_Page::gotoNormalModeReq(eLambda retLambda)
{
    emit myWindow->gotoNormalModeReq(retLambda);
}

void u_Page::goto1ARefModeReq(eLambda retLambda)
{
    emit myWindow->goto1ARefModeReq(retLambda);
}

void u_Page::gotoDemagModeReq(eLambda retLambda)
{
    emit myWindow->gotoDemagModeReq(retLambda);
}

void u_Page::startHoldAndMeasureReq(qint32 seconds, eLambda retLambda)
{
    emit myWindow->startHoldAndMeasureReq(seconds, retLambda);
}

void u_Page::stopHoldAndMeasureReq(eLambda retLambda)
{
    emit myWindow->stopHoldAndMeasureReq(retLambda);
}

void u_Page::sendSerialDataReq(eLambda retLambda)
{
    emit myWindow->sendSerialDataReq(retLambda);
}

void u_Page::setUserPreferences(const YarloPreferences& prefs, eLambda retLambda)
{
    const YarloPreferences copy = prefs;
    emit myWindow->setUserPreferencesReq(copy, retLambda);
}

void u_Page::getActiveCompADC1Buffer(ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda)
{
    emit myWindow->getActiveCompADC1Buffer(chan, retLambda);
}
