/*
 * Describes what a tester model can deliver, as a plain value that can be copied and compared. An
 * object gets its limits from the defaults, from a table row chosen by name, or from explicit
 * values.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Hardware models of the charger tester and their AC and DC limits.
class DromilModel
{
public:
    // Does no lookup: the name stays empty and the DC unit is off, so the result differs from
    // model_Fexo1() although its limits are the same.
    DromilModel() = default;
    // The row of that name; a name without a row gives the "Fexo1" row.
    explicit DromilModel(const QString& model);
    DromilModel(const QString& model, bool supportDcUnit, double maxAcVoltage, double maxAcCurrent,
                double nomAcCurrent, double maxDcVoltage, double maxDcCurrent, double nomDcCurrent);

    QString model() const { return m_model; }
    bool dcUnit() const { return m_supportDcUnit; }
    double maxAcVoltage() const { return m_maxAcVoltage; }
    double maxAcCurrent() const { return m_maxAcCurrent; }
    double nomAcCurrent() const { return m_nomAcCurrent; }
    double maxDcVoltage() const { return m_maxDcVoltage; }
    double maxDcCurrent() const { return m_maxDcCurrent; }
    // Can be lower than the maximum: "Fexo2" has a maximum of 700 and a nominal value of 350.
    double nomDcCurrent() const { return m_nomDcCurrent; }

    bool operator==(const DromilModel& other) const;
    bool operator!=(const DromilModel& other) const { return !(*this == other); }

    static const DromilModel& model_Fexo1();
    static const DromilModel& model_Fexo2();

    static const QMap<QString, DromilModel> allDromilModelsMap;
    static const QStringList allDromilModelNames;

private:
    QString m_model;
    bool m_supportDcUnit = false;
    double m_maxAcVoltage = 600;
    double m_maxAcCurrent = 100;
    double m_nomAcCurrent = 100;
    double m_maxDcVoltage = 1100;
    double m_maxDcCurrent = 220;
    double m_nomDcCurrent = 220;
};
