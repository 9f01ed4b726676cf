#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The console's stored hardware configuration, the content of "config.json":
// serial and part numbers of the main, relay and six front-end boards, the
// hardware revision and the module's identification. Reads the key set of
// earlier software too (no "rev") and converts its numbers.
class YarloConfig : public I_Jsonable
{
public:
    static constexpr int numFrontEnds = 6;
    static Version layoutRev() { return Version(2, 0, 0, 'r'); }

    YarloConfig() = default;
    explicit YarloConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // 4 "Rev is invalid" unless rev is 2.0.0r.
    ErrorCodeString isValid() const;

    // Who saved the record and when take no part.
    bool operator==(const YarloConfig& other) const;
    bool operator!=(const YarloConfig& other) const { return !(*this == other); }

    Version rev = layoutRev();
    SerialNumber mainBoardSN;
    SerialNumber relayBoardSN;
    JArray<SerialNumber, numFrontEnds> frontEndSN;
    PartNumber mainBoardPN;
    PartNumber relayBoardPN;
    JArray<PartNumber, numFrontEnds> frontEndPN;
    QString hwRev;
    QString SOM;
    QString insertedBy;
    QDateTime insertedDateTime;

private:
    void readOlderKeys(const QJsonObject& object);
};

Q_DECLARE_METATYPE(YarloConfig)
