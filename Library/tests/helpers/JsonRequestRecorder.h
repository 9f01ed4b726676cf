#pragma once

#include "Linux/drivers/I_JsonClient.h"

#include <QJsonDocument>
#include <QObject>
#include <QStringList>
#include <QVector>

// Stands in for the program's core and main window behind a JSON connection:
// every request signal becomes one line of text in `calls` (its name and
// arguments), and every callback is kept for the test to answer, as a
// receiver would, on the connection's thread.
class JsonRequestRecorder : public QObject
{
public:
    explicit JsonRequestRecorder(I_JsonClient* client)
    {
        using C = I_JsonClient;
        status(client, &C::gotoIdleModeReq, "gotoIdleModeReq");
        connect(client, &C::gotoSequenceModeReq, this, [this](const Sequence& sequence, const eLambda& answer) {
            record("gotoSequenceModeReq " + sequence.sequenceName + ' ' + QString::number(sequence.setups.size()),
                   answer);
        });
        connect(client, &C::cancelSequenceReq, this, [this](const ErrorCodeString& testError, const eLambda& answer) {
            record("cancelSequenceReq " + testError.toString(), answer);
        });
        connect(client, &C::redoTestReq, this,
                [this](int32_t index, int32_t iteration, int32_t redoMode, uint8_t phase, const eLambda& answer) {
                    record(QStringLiteral("redoTestReq %1 %2 %3 %4").arg(index).arg(iteration).arg(redoMode).arg(phase),
                           answer);
                });
        status(client, &C::skipCurrentTestReq, "skipCurrentTestReq");
        connect(client, &C::setDateTimeReq, this,
                [this](const QDateTime& dateTime, const QString& zone, const eLambda& answer) {
                    const QString when = dateTime.isValid() ? dateTime.toUTC().toString(Qt::ISODateWithMs) : "invalid";
                    const QString kind = dateTime.timeSpec() == Qt::LocalTime ? " local " : " other ";
                    record("setDateTimeReq " + when + kind + zone, answer);
                });
        status(client, &C::saveTestResultsReq, "saveTestResultsReq");
        status(client, &C::continuePressed, "continuePressed");
        status(client, &C::infoReply, "infoReply");
        status(client, &C::errorReply, "errorReply");
        connect(client, &C::boolResponse, this, [this](bool value, const eLambda& answer) {
            record(value ? "boolResponse true" : "boolResponse false", answer);
        });
        connect(client, &C::intResponse, this, [this](int32_t value, const eLambda& answer) {
            record("intResponse " + QString::number(value), answer);
        });
        connect(client, &C::doubleResponse, this, [this](double value, const eLambda& answer) {
            record("doubleResponse " + QString::number(value), answer);
        });
        connect(client, &C::stringResponse, this,
                [this](const QString& value, const eLambda& answer) { record("stringResponse " + value, answer); });
        connect(client, &C::captureScreenShotReq, this, [this](const ByteArrayLambda& answer) {
            calls << "captureScreenShotReq";
            screenShot = answer;
        });
        connect(client, &C::remoteKeyPressReq, this, [this](int key, int modifiers, const QString& text) {
            calls << QStringLiteral("remoteKeyPressReq %1 %2 %3").arg(key).arg(modifiers).arg(text);
        });
        status(client, &C::gotoExternalCalModeReq, "gotoExternalCalModeReq");
        connect(client, &C::remoteMouseReq, this, [this](int x, int y, Qt::MouseButton button, QEvent::Type event) {
            calls << QStringLiteral("remoteMouseReq %1 %2 %3 %4").arg(x).arg(y).arg(int(button)).arg(int(event));
        });
        connect(client, &C::showRemotePopupReq, this,
                [this](const QString& msg) { calls << "showRemotePopupReq " + msg; });
        connect(client, &C::setAdcEnabled, this,
                [this](bool enabled) { calls << (enabled ? "setAdcEnabled true" : "setAdcEnabled false"); });
        connect(client, &C::setAndStartAcquire, this,
                [this](const MetAcquire& acquire, bool start, const eLambda& answer) {
                    record("setAndStartAcquire " + compact(acquire.toJsonObj()) + (start ? " start" : " hold"), answer);
                });
        connect(client, &C::stopAcquire, this, [this] { calls << "stopAcquire"; });
        connect(client, &C::setCalibration, this,
                [this](const MetCalibration& cal, bool saveToFile, const eLambda& answer) {
                    record("setCalibration " + compact(cal.toJsonObj()) + (saveToFile ? " save" : " keep"), answer);
                });
        connect(client, &C::getStatus, this, [this](const IntLambda& answer) {
            calls << "getStatus";
            statusAnswer = answer;
        });
        connect(client, &C::getCalibration, this, [this](const MetCalLambda& answer) {
            calls << "getCalibration";
            calibration = answer;
        });
        connect(client, &C::getTdResults, this, [this](const MetTdResultLambda& answer) {
            calls << "getTdResults";
            tdResults = answer;
        });
        connect(client, &C::getFdResults, this, [this](const MetFdResultLambda& answer) {
            calls << "getFdResults";
            fdResults = answer;
        });
        connect(client, &C::getTdInstPower, this, [this](uint8_t pair, const MetTdPowerLambda& answer) {
            calls << "getTdInstPower " + QString::number(pair);
            tdPower = answer;
        });
        connect(client, &C::getFdInstPower, this, [this](uint8_t pair, const MetFdPowerLambda& answer) {
            calls << "getFdInstPower " + QString::number(pair);
            fdPower = answer;
        });
        connect(client, &C::getRawData, this, [this](uint8_t chan, const IntArrayLambda& answer) {
            calls << "getRawData " + QString::number(chan);
            rawData = answer;
        });
        connect(client, &C::getChannelData, this, [this](uint8_t chan, const DoubleArrayLambda& answer) {
            calls << "getChannelData " + QString::number(chan);
            doubles = answer;
        });
        connect(client, &C::getVectorData, this, [this](uint8_t pair, uint8_t vOrI, const DoubleArrayLambda& answer) {
            calls << QStringLiteral("getVectorData %1 %2").arg(pair).arg(vOrI);
            doubles = answer;
        });
        connect(client, &C::setStdOutPulse, this, [this](const StdPulseParams& params, const eLambda& answer) {
            record("setStdOutPulse " + compact(params.toJsonObj()), answer);
        });
        connect(client, &C::manuallyConfigureAdcs, this,
                [this](uint8_t fclkDiv, uint8_t powMode, uint8_t mclkDiv, uint8_t decRate, const eLambda& answer) {
                    record(QStringLiteral("manuallyConfigureAdcs %1 %2 %3 %4")
                               .arg(fclkDiv).arg(powMode).arg(mclkDiv).arg(decRate),
                           answer);
                });
        connect(client, &C::beepReq, this, [this] { calls << "beepReq"; });
        connect(client, &C::databaseUpdated, this, [this] { calls << "databaseUpdated"; });
        connect(client, &C::identifyUnitReq, this, [this] { calls << "identifyUnitReq"; });
    }

    static QString compact(const QJsonObject& object)
    {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    QStringList calls;
    // The status callback of the latest request that carried one.
    eLambda answer;
    ByteArrayLambda screenShot;
    IntLambda statusAnswer;
    MetCalLambda calibration;
    MetTdResultLambda tdResults;
    MetFdResultLambda fdResults;
    MetTdPowerLambda tdPower;
    MetFdPowerLambda fdPower;
    IntArrayLambda rawData;
    DoubleArrayLambda doubles;

private:
    void record(const QString& call, const eLambda& callback)
    {
        calls << call;
        answer = callback;
    }

    void status(I_JsonClient* client, void (I_JsonClient::*signal)(eLambda), const char* name)
    {
        const QString call = QString::fromLatin1(name);
        connect(client, signal, this, [this, call](const eLambda& callback) { record(call, callback); });
    }
};
