#pragma once

#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/staticStructs/ServiceChan.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The electrical services a meter can be installed on. A service is stored and
// exchanged by its name only; Service(name) turns a name back into its row.
//
// Static initialisers of other units must reach rows through the row
// functions: the lists and maps below are built with this unit.
class Service
{
public:
    Service() = default;
    // The row of that name, or the empty service (isValid() false).
    explicit Service(const QString& name);

    QString serviceName() const { return m_serviceName; }
    QStringList wfgSetupNames() const { return m_wfgSetupNames; }
    // Channels 0..5 in BASIC_CHANNEL_NAMES order; any other index gives an unused channel.
    ServiceChan chan(int index) const;

    bool isValid() const { return !m_serviceName.isEmpty(); }
    bool isUniversal() const;
    // Every ordinary (not series-parallel) service, single-phase ones included.
    bool is3Phase() const;
    bool isSeriesParallel() const;

    bool operator==(const Service& other) const;
    bool operator!=(const Service& other) const { return !(*this == other); }

    static const Service& service_2_Wire_1Ph();
    static const Service& service_3_Wire_1Ph();
    static const Service& service_3_Wire_DeltaCG();
    static const Service& service_3_Wire_Network();
    static const Service& service_4_Wire_Wye_2V2I();
    static const Service& service_4_Wire_Wye_2V3I();
    static const Service& service_4_Wire_Wye();
    static const Service& service_4_Wire_Delta_3V2I();
    static const Service& service_4_Wire_Delta();
    static const Service& service_SP_2_Wire_1Ph();
    static const Service& service_SP_3_Wire_Residential();
    static const Service& service_SP_3_Wire_Network();
    static const Service& service_SP_4_Wire_Wye_2V3I();
    static const Service& service_SP_4_Wire_Wye();
    static const Service& service_SP_4_Wire_Delta();
    static const Service& service_Univeral();

    static const QStringList all3PhaseServiceNames;
    static const QMap<QString, Service> all3PhaseServicesMap;
    static const QStringList allSpServiceNames;
    static const QMap<QString, Service> allSpServicesMap;
    // Names found in older stored results; they resolve to no row.
    static const QStringList oldServiceNames;

private:
    // Fewer than six channels leave all six unused.
    Service(const QString& name, const QVector<ServiceChan>& chans, const QStringList& wfgSetupNames);

    QString m_serviceName;
    JArray<ServiceChan, 6> m_chan;
    QStringList m_wfgSetupNames;
};
