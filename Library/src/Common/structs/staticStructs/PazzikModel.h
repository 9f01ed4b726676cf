/*
 * Describes a board model as a value that can be copied and compared, filled from the built-in
 * table by name or directly from single values. Outside code can only read the members, and the
 * row functions hand out references to shared constants.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Hardware models of the meter test board and their capabilities and limits.
class PazzikModel
{
public:
    // The limits are not zero here: 350 V and 50 A for both met and wfg. An empty model() is what
    // tells this object from a table row.
    PazzikModel() = default;
    // The row of that name, or the default model (empty name).
    explicit PazzikModel(const QString& model);
    PazzikModel(const QString& model, int synthType, bool hasLudran3, bool accuracyTesting, bool twaxCapable,
                bool disconnectCapable, bool dcUnit, double metVoltage, double metCurrent, double wfgVoltage,
                double wfgCurrent);

    QString model() const { return m_model; }
    // 0 none, 1 single-phase, 2 series-parallel, 3 three-phase synthesizer.
    int synthType() const { return m_synthType; }
    bool hasLudran3() const { return m_hasLudran3; }
    bool accuracyTesting() const { return m_accuracyTesting; }
    bool twaxCapable() const { return m_twaxCapable; }
    bool disconnectCapable() const { return m_disconnectCapable; }
    // Among the table rows, true only for Fexo14 and Fexo15, whose wfg limits are both 0.
    bool dcUnit() const { return m_dcUnit; }
    double metVoltage() const { return m_metVoltage; }
    double metCurrent() const { return m_metCurrent; }
    double wfgVoltage() const { return m_wfgVoltage; }
    double wfgCurrent() const { return m_wfgCurrent; }

    bool operator==(const PazzikModel& other) const;
    bool operator!=(const PazzikModel& other) const { return !(*this == other); }

    // The row functions return the same object on every call, so the references can be kept and
    // also used in static initialisers of other units.
    static const PazzikModel& model_Fexo_3();
    static const PazzikModel& model_Fexo_4();
    static const PazzikModel& model_Fexo5();
    static const PazzikModel& model_Fexo6();
    static const PazzikModel& model_Fexo7();
    static const PazzikModel& model_Fexo8();
    static const PazzikModel& model_Fexo9();
    static const PazzikModel& model_Fexo10();
    static const PazzikModel& model_Fexo11();
    static const PazzikModel& model_Fexo12();
    static const PazzikModel& model_Fexo13();
    static const PazzikModel& model_Fexo14();
    static const PazzikModel& model_Fexo15();
    static const PazzikModel& model_Fexo16();
    static const PazzikModel& model_Fexo_17();
    static const PazzikModel& model_Fexo_18();

    // Iterates in name order, character by character, so "Fexo10" comes before "Fexo3".
    static const QMap<QString, PazzikModel> allPazzikModelsMap;
    // In table order, not name order.
    static const QStringList allPazzikModelNames;

private:
    QString m_model;
    int m_synthType = 0;
    bool m_hasLudran3 = false;
    bool m_accuracyTesting = false;
    bool m_twaxCapable = false;
    bool m_disconnectCapable = false;
    bool m_dcUnit = false;
    double m_metVoltage = 350;
    double m_metCurrent = 50;
    double m_wfgVoltage = 350;
    double m_wfgCurrent = 50;
};
