#pragma once

#include "Common/structs/MetPowerPair.h"
#include "Common/structs/staticStructs/Service.h"

#include <QVector>

// The meter forms the system knows, keyed by form number: how a meter of that
// form is rated, how its elements combine the source channels, and the
// services it can be installed on.
//
// Static initialisers of other units must reach rows through the row
// functions: the lists below, and so the lookup by number, are built with
// this unit.
class MeterFormInfo
{
public:
    // No form: transformer rated, 120 V, class 0, Kh 0, default pairs, no services.
    MeterFormInfo() = default;
    // The row of that form number, or the default row (form 0) when there is none.
    explicit MeterFormInfo(unsigned char form);

    quint8 form() const { return m_form; }
    bool sc() const { return m_sc; }
    double voltage() const { return m_voltage; }
    qint32 meterClass() const { return m_meterClass; }
    double kh() const { return m_kh; }
    bool hasAuxPower() const { return m_hasAuxPower; }
    bool hasMeterView() const { return m_hasMeterView; }
    MetPowerPairsSet powerPairs() const { return m_powerPairs; }
    // Pairs 0..2; any other index gives a disabled default pair.
    MetPowerPair powerPair(int index) const;
    Service spService() const { return m_spService; }
    QVector<Service> services() const { return m_services; }

    // One of the form's services, or its series-parallel service.
    bool containsService(const Service& service) const;
    // Whether any element, enabled or not, uses that channel number.
    bool containsChannel(int channel) const;

    static const MeterFormInfo& form1();
    static const MeterFormInfo& form2();
    static const MeterFormInfo& form3();
    static const MeterFormInfo& form4();
    static const MeterFormInfo& form5();
    static const MeterFormInfo& form6();
    static const MeterFormInfo& form8();
    static const MeterFormInfo& form9();
    static const MeterFormInfo& form10();
    static const MeterFormInfo& form11();
    static const MeterFormInfo& form12();
    static const MeterFormInfo& form13();
    static const MeterFormInfo& form14();
    static const MeterFormInfo& form15();
    static const MeterFormInfo& form16();
    static const MeterFormInfo& form17();
    static const MeterFormInfo& form25();
    static const MeterFormInfo& form26();
    static const MeterFormInfo& form29();
    static const MeterFormInfo& form32();
    static const MeterFormInfo& form35();
    static const MeterFormInfo& form36();
    static const MeterFormInfo& form39();
    static const MeterFormInfo& form45();
    static const MeterFormInfo& form56();
    static const MeterFormInfo& form66();
    static const MeterFormInfo& form76();
    static const MeterFormInfo& form103();
    static const MeterFormInfo& form106();
    static const MeterFormInfo& form109();
    static const MeterFormInfo& form112();
    static const MeterFormInfo& form116();
    static const MeterFormInfo& form125();
    static const MeterFormInfo& form135();
    static const MeterFormInfo& form136();
    static const MeterFormInfo& form145();
    static const MeterFormInfo& form166();

    // Descending form number.
    static const QVector<MeterFormInfo> allMeterFormInfos;
    static const QVector<quint8> allMeterFormInfoForms;
    static const QVector<quint8> transformerRatedMeterFormInfoForms;

private:
    MeterFormInfo(quint8 form, bool sc, double voltage, qint32 meterClass, double kh, bool hasAuxPower,
                  bool hasMeterView, const MetPowerPairsSet& powerPairs, const Service& spService,
                  const QVector<Service>& services);

    quint8 m_form = 0;
    bool m_sc = false;
    double m_voltage = 120;
    qint32 m_meterClass = 0;
    double m_kh = 0;
    bool m_hasAuxPower = false;
    bool m_hasMeterView = false;
    MetPowerPairsSet m_powerPairs;
    Service m_spService;
    QVector<Service> m_services;
};
