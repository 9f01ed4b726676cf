#pragma once

#include "Common/drivers/JsonUnit.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <functional>

// The client end of the CT and burden console's own commands: drives one
// console over its JSON connection (JsonUnit does the socket, the request
// identifiers and the time-outs). Blocking operations wait up to 3000 ms and
// touch their output only on success; asynchronous ones call back exactly
// once, with a default record on any failure.
class JsonYarlo : public JsonUnit
{
    Q_OBJECT

public:
    using ErrorYarloStatusLambda = std::function<void(ErrorCodeString, YarloStatus)>;
    using ErrorYarloConfigLambda = std::function<void(ErrorCodeString, YarloConfig)>;
    using ErrorYarloFixedConfigLambda = std::function<void(ErrorCodeString, YarloFixedConfig)>;
    using ErrorYarloPrefsLambda = std::function<void(ErrorCodeString, YarloPreferences)>;

    explicit JsonYarlo(const QString& ip, QObject* parent = nullptr);

    // Takes over the connection state of another client (JsonUnit's
    // exchange); assigning a client to itself does nothing.
    JsonYarlo& operator=(JsonUnit& other);

    ErrorCodeString gotoNormalModeReq();
    ErrorCodeString goto1ARefModeReq();
    ErrorCodeString gotoDemagModeReq();
    ErrorCodeString gotoRatioMisMatchModeReq();
    // The console takes the duration from its own preferences.
    ErrorCodeString startHoldAndMeasure();
    ErrorCodeString stopHoldAndMeasure();
    // Needs elevated access on the connection.
    ErrorCodeString setConfiguration(const YarloConfig& config);
    ErrorCodeString setUserPreferences(const YarloPreferences& prefs);
    ErrorCodeString getConfig(YarloConfig& config);
    ErrorCodeString getFixedConfig(YarloFixedConfig& fixedConfig);
    ErrorCodeString getUserPrefs(YarloPreferences& prefs);
    ErrorCodeString getSystemStatus(YarloStatus& status);

    void asyncGetSystemStatus(int timeoutMs, const ErrorYarloStatusLambda& resLambda);
    void asyncGetConfig(int timeoutMs, const ErrorYarloConfigLambda& resLambda);
    void asyncGetFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda);
    void asyncGetPrefs(int timeoutMs, const ErrorYarloPrefsLambda& resLambda);
    // The "serials" query of older consoles: serial and part numbers of the
    // boards, the system's serial number, and the model recognised from the
    // module serial number of the older configuration format.
    void asyncGetSerials(int timeoutMs, const ErrorYarloConfigLambda& resLambda);
    void asyncGetSerialsForFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda);
    void asyncGetConfigOldForFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda);
    void asyncSetCtInfo(const Ct& ct, int ratioIndex, int timeoutMs, const eLambda& resLambda);
    void asyncSetVtInfo(const Vt& vt, int ratioIndex, int timeoutMs, const eLambda& resLambda);

private:
    // A blocking get whose reply object under key replaces record on success.
    template <typename R>
    ErrorCodeString blockingGetRecord(const QString& type, const QString& key, R& record);
    // The "serials" query; build turns the reply's "serials" object into the
    // record and the error passed, once the reply has passed cases 1 to 3 and
    // has the object.
    template <typename R>
    void asyncSerials(int timeoutMs, const std::function<void(ErrorCodeString, R)>& resLambda,
                      const std::function<ErrorCodeString(const QJsonObject& serials, R& record)>& build);
};
