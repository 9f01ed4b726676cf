#include "workers/SerialComm.h"

#include <QDebug>

SerialComm* SerialComm::instance = nullptr;

namespace {
ErrorCodeString notAvailable(const QString& what)
{
    return ErrorCodeString(ERR_SERIAL_PORT_NOT_FOUND, what + QStringLiteral(" is not available"));
}
}

SerialComm* SerialComm::getInstance()
{
    if (!instance)
        instance = new SerialComm();
    return instance;
}

SerialComm::SerialComm() : ThreadedWorker(QStringLiteral("SerialComm"))
{
}

SerialComm::~SerialComm()
{
    if (instance == this)
        instance = nullptr;
}

void SerialComm::_initialize()
{
    qInfo() << Q_FUNC_INFO;
}

void SerialComm::onSystemStatusChange(const YarloStatus& nStatus)
{
    status = nStatus;
}

void SerialComm::onPrefsUpdated(const YarloPreferences& nPrefs)
{
    prefs = nPrefs;
}

void SerialComm::onConfigsUpdated(const YarloConfig& nConfig, const YarloFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
}

void SerialComm::sendResultsData(const YarloBoralt&, const eLambda& retLambda)
{
    callReturnLambda(notAvailable(QStringLiteral("The results printout")), retLambda);
}

void SerialComm::aCompGetADC1Buffer(ACTIVE_COMP_ADC1, const ActiveCompAdcResultsBufferLambda& retLambda)
{
    callReturnLambda(notAvailable(QStringLiteral("The active compensation board")), ActiveCompAdcResultsBuffer(),
                     retLambda);
}
