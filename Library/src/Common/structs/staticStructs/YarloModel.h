#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

// Models of the CT and burden console: comparator kind, channel assignment,
// input limits and fitted options. Shipped inside the console's fixed
// configuration; its JSON form carries 14 of the members.
class YarloModel
{
public:
    enum BORX_TYPE : qint32 {
        UnknownComparator = -1,
        CurrentComparator = 0,
        VoltageComparator = 1,
    };

    YarloModel() = default;
    // The row of that name; a name without a row gives the "Boralt-A1" row.
    explicit YarloModel(const QString& model);
    // Defaults, then the members present in a JSON object; never fails.
    explicit YarloModel(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const { return toJsonObj(); }

    QString model() const { return m_model; }
    BORX_TYPE borxType() const { return m_borxType; }
    int refIndex() const { return m_refIndex; }
    int errIndex() const { return m_errIndex; }
    int tutIndex() const { return m_tutIndex; }
    int burdenCompIndex() const { return m_burdenCompIndex; }
    int burdenCompIndex2() const { return m_burdenCompIndex2; }
    // In the unit of the inputs: amperes on a current comparator, volts on a voltage comparator.
    double maxRefRms() const { return m_maxRefRms; }
    double maxErrRms() const { return m_maxErrRms; }
    double hamMinRef() const { return m_hamMinRef; }
    double zeroPointRms() const { return m_zeroPointRms; }
    double fullScaleRms() const { return m_fullScaleRms; }
    bool hasAutoRundown() const { return m_hasAutoRundown; }
    bool hasErrorSignal() const { return m_hasErrorSignal; }
    bool has5A1Arelay() const { return m_has5A1Arelay; }
    bool hasRatioMisMatchRelay() const { return m_hasRatioMismatchRelay; }
    bool hasActiveCompensation() const { return m_hasActiveCompensation; }
    bool hasActiveBurden() const { return m_hasActiveBurden; }
    bool hasWexa() const { return m_hasWexa; }
    bool hasFineInput() const { return m_hasFineInput; }

    // Compares the members of the JSON form only.
    bool operator==(const YarloModel& other) const;
    bool operator!=(const YarloModel& other) const { return !(*this == other); }

    static const YarloModel& model_Boralt_A1();
    static const YarloModel& model_Boralt_A1_1();
    static const YarloModel& model_Boralt_A1X();
    static const YarloModel& model_Boralt_E1();

    static const QMap<QString, YarloModel> allYarloModelMap;
    // The keys of the map, in name order.
    static const QStringList allYarloModelNames;

private:
    // The options a row has fitted; all others are absent.
    enum Option : unsigned {
        AutoRundown = 1u << 0,
        ErrorSignal = 1u << 1,
        Relay5A1A = 1u << 2,
        RatioMismatchRelay = 1u << 3,
        ActiveCompensation = 1u << 4,
        ActiveBurden = 1u << 5,
        Wexa = 1u << 6,
        FineInput = 1u << 7,
    };

    YarloModel(const QString& model, BORX_TYPE borxType, int refIndex, int errIndex, int tutIndex,
               int burdenCompIndex, int burdenCompIndex2, double maxRefRms, double maxErrRms, double hamMinRef,
               double zeroPointRms, double fullScaleRms, unsigned options);

    QString m_model;
    BORX_TYPE m_borxType = CurrentComparator;
    int m_refIndex = 0;
    int m_errIndex = 1;
    int m_tutIndex = 2;
    int m_burdenCompIndex = 3;
    int m_burdenCompIndex2 = 4;
    double m_maxRefRms = 200;
    double m_maxErrRms = 2;
    double m_hamMinRef = 0.1;
    double m_zeroPointRms = 0.001;
    double m_fullScaleRms = 120;
    bool m_hasAutoRundown = true;
    bool m_hasErrorSignal = false;
    bool m_has5A1Arelay = false;
    bool m_hasRatioMismatchRelay = false;
    bool m_hasActiveCompensation = false;
    bool m_hasActiveBurden = false;
    bool m_hasWexa = false;
    bool m_hasFineInput = false;
};

// By name; a value without a name writes "UnknownComparator" and an unknown
// name reads as UnknownComparator. A JSON value that is not a string leaves
// the target unchanged.
QJsonValue toQJsonValue(YarloModel::BORX_TYPE type);
void fromQJsonVal(const QJsonValue& json, YarloModel::BORX_TYPE& type);
