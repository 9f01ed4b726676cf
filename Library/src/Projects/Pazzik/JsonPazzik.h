#pragma once

#include "Common/drivers/JsonUnit.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <functional>

// The client end of a meter test board's own commands over its JSON
// connection (JsonUnit does the socket, request identifiers, time-outs and
// elevated access). Blocking operations touch their outputs only on success;
// asynchronous ones call back exactly once. The "elevated" family needs a
// connection with elevated access, which the caller obtains; this client
// never asks for it on its own nor sends those commands under another family.
class JsonPazzik : public JsonUnit
{
    Q_OBJECT

public:
    using ErrorPazzikStatusLambda = std::function<void(ErrorCodeString, PazzikStatus)>;
    using ErrorSequenceLambda = std::function<void(ErrorCodeString, Sequence)>;
    using ErrorMeterSequenceResultsLambda = std::function<void(ErrorCodeString, QVector<MeterSequenceResult>)>;
    using ErrorPazzikConfigLambda = std::function<void(ErrorCodeString, PazzikConfig)>;
    using ErrorPazzikFixedConfigLambda = std::function<void(ErrorCodeString, PazzikFixedConfig)>;
    using ErrorPazzikPrefsLambda = std::function<void(ErrorCodeString, PazzikPreferences)>;
    using ErrorIntStringLambda = std::function<void(ErrorCodeString, qint32, QString)>;
    using ErrorStringListLambda = std::function<void(ErrorCodeString, QStringList)>;
    using ErrorStringLambda = std::function<void(ErrorCodeString, QString)>;
    using ErrorBoolLambda = std::function<void(ErrorCodeString, bool)>;
    using ErrorStringBoolMapLambda = std::function<void(ErrorCodeString, QMap<QString, bool>)>;

    static constexpr int sequenceResultsTimeoutMs = 5000;

    explicit JsonPazzik(const QString& ip, QObject* parent = nullptr);
    // Takes over another client's connection; assigning a client to itself does nothing.
    JsonPazzik& operator=(JsonUnit& other);

    ErrorCodeString getSystemStatus(PazzikStatus& status);
    ErrorCodeString getSequenceResultFromStatus(QVector<MeterSequenceResult>& testResults);
    ErrorCodeString getConfig(PazzikConfig& config);
    ErrorCodeString getFixedConfig(PazzikFixedConfig& config);
    ErrorCodeString getUserPrefs(PazzikPreferences& prefs);
    ErrorCodeString setUserPreferences(const PazzikPreferences& prefs);
    ErrorCodeString setMeterInfos(const QVector<Meter>& meters, const QString& service);
    ErrorCodeString goToPulseAlignMode(const QString& wfgSetupName, const WfgSetup& wfgSetup, const QString& service);
    ErrorCodeString goToDriveMode(const QString& wfgSetupName, const WfgSetup& wfgSetup, const QString& service);
    ErrorCodeString goToDisconnectMode(double current, double enaBV);
    ErrorCodeString goToPlcMode(qint32 voltage, double current);
    ErrorCodeString waveformsGetNames();
    ErrorCodeString waveformsRead(const QString& waveformName);
    ErrorCodeString waveformsWrite(const QString& waveformName, const QString& waveform);

    // The elevated family.
    ErrorCodeString startWfgCalibration();
    ErrorCodeString setConfiguration(const PazzikConfig& config);
    ErrorCodeString setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& partNum, const SerialNumber& serialNum);
    // Waits the board's own timeout plus 3000 ms; response may be null.
    ErrorCodeString customSerialBppPacket(quint8 addr, quint8 cmd0, quint8 cmd1, const QByteArray& payload,
                                          QByteArray* response, qint32 expectedLenReturnBody, qint32 timeout);
    ErrorCodeString setVrmRelay(quint8 addr, qint32 relay, bool nState);
    ErrorCodeString getVrmRelay(quint8 addr, qint32 relay, bool& state);
    ErrorCodeString setVrmForm(quint8 addr, quint8 form);
    ErrorCodeString getAllVrmRelays(quint8 addr, QMap<QString, bool>& relays);

    void asyncGetSystemStatus(int timeoutMs, const ErrorPazzikStatusLambda& resLambda);
    void asyncGetActiveSequence(int timeoutMs, const ErrorSequenceLambda& resLambda);
    void asyncGetMeterSequenceResults(int timeoutMs, const ErrorMeterSequenceResultsLambda& resLambda);
    void asyncGetConfig(int timeoutMs, const ErrorPazzikConfigLambda& resLambda);
    void asyncGetFixedConfig(int timeoutMs, const ErrorPazzikFixedConfigLambda& resLambda);
    void asyncGetPrefs(int timeoutMs, const ErrorPazzikPrefsLambda& resLambda);
    void asyncSetPrefs(const PazzikPreferences& prefs, int timeoutMs, const eLambda& resLambda);
    void asyncSetMeterInfos(const QVector<Meter>& meters, const QString& service, int timeoutMs,
                            const eLambda& resLambda);
    void asyncSaveSequenceResults(int timeoutMs, const eLambda& resLambda);
    void asyncGoToDriveMode(const QString& wfgSetupName, const WfgSetup& wfgSetup, const QString& service,
                            int timeoutMs, const eLambda& resLambda);
    void asyncGoToPulseAlignMode(const QString& wfgSetupName, const WfgSetup& wfgSetup, const QString& service,
                                 int timeoutMs, const eLambda& resLambda);
    void asyncConfirmMeterReadings(double kWHrF, double kWhrR, double kW, double kVarHrF, double kVarHrR,
                                   double cKVar, int timeoutMs, const eLambda& resLambda);
    void asyncRunLudran3LinuxCommand(const QString& linuxCommand, int timeoutMs, const ErrorIntStringLambda& resLambda);
    void asyncWaveformsGetNames(int timeoutMs, const ErrorStringListLambda& resLambda);
    void asyncWaveformsRead(const QString& waveformName, int timeoutMs, const ErrorStringLambda& resLambda);
    void asyncWaveformsWrite(const QString& waveformName, const QString& waveform, int timeoutMs,
                             const eLambda& resLambda);
    void asyncSetVrmRelay(quint8 addr, qint32 relay, bool nState, int timeoutMs, const eLambda& resLambda);
    void asyncGetVrmRelay(quint8 addr, qint32 relay, int timeoutMs, const ErrorBoolLambda& resLambda);
    void asyncSetVrmForm(quint8 addr, quint8 form, int timeoutMs, const eLambda& resLambda);
    void asyncGetAllVrmRelays(quint8 addr, int timeoutMs, const ErrorStringBoolMapLambda& resLambda);

private:
    // A blocking get whose reply object under its key replaces record on success.
    template<typename R>
    ErrorCodeString blockingGetRecord(const QString& type, R& record);
    // The reply handed to read only when the exchange succeeded.
    void asyncSendThenRead(const QJsonObject& request, int timeoutMs,
                           const std::function<void(const ErrorCodeString&, const QJsonObject&)>& read);
};
