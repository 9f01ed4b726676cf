#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Models of the charger tester's man-in-the-middle cable.
class MitmModel
{
public:
    enum PortType : quint32 { AC = 0, DC = 1 };
    enum ThermistorType : quint32 { PTC = 0, NTC = 1 };

    MitmModel() = default;
    // The row of that name, or the default model (empty name).
    explicit MitmModel(const QString& model);
    MitmModel(const QString& model, PortType portType, ThermistorType thermType, double maxCurrent,
              double nomCurrent, double maxTemp);

    QString model() const { return m_model; }
    PortType portType() const { return m_portType; }
    ThermistorType thermType() const { return m_thermType; }
    double maxCurrent() const { return m_maxCurrent; }
    double nomCurrent() const { return m_nomCurrent; }
    // Degrees Celsius.
    double maxTemp() const { return m_maxTemp; }

    bool operator==(const MitmModel& other) const;
    bool operator!=(const MitmModel& other) const { return !(*this == other); }

    static const MitmModel& model_CCS1_AC_Cable();
    static const MitmModel& model_CCS1_DC_Cable();
    static const MitmModel& model_Tesla_AC_Cable();
    static const MitmModel& model_Tesla_DC_Cable();

    static const QMap<QString, MitmModel> allMitmModelsMap;
    static const QStringList allMitmModelNames;

private:
    QString m_model;
    PortType m_portType = AC;
    ThermistorType m_thermType = PTC;
    double m_maxCurrent = 80;
    double m_nomCurrent = 80;
    double m_maxTemp = 80;
};
