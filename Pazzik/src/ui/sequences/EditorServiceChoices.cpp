/*
 * Builds the service list in display order, with separate shown and stored texts for
 * series-parallel names.
 */
#include "EditorServiceChoices.h"

#include "Common/structs/staticStructs/Service.h"

QVector<EditorServiceChoices::Choice> EditorServiceChoices::forUnit(bool seriesParallel)
{
    const QString universal = Service::service_Univeral().serviceName();
    QVector<Choice> choices{{universal, universal}};
    if (seriesParallel) {
        const QString prefix = QStringLiteral("SP ");
        // Only the shown text loses its three-character prefix; the stored name stays whole. A
        // name without the prefix is used unchanged for both.
        for (const QString& name : Service::allSpServiceNames)
            choices << Choice{name.startsWith(prefix) ? name.mid(prefix.size()) : name, name};
        return choices;
    }
    // The service box's order, which is not the service table's.
    for (const char* name : {"2-Wire, 1 Ph", "3-Wire, 1 Ph", "3-Wire, Delta CG", "3-Wire, Network",
                             "4-Wire, Wye (2V2I)", "4-Wire, Wye (2V3I)", "4-Wire, Wye", "4-Wire, Delta (3V2I)",
                             "4-Wire, Delta"})
        choices << Choice{QLatin1String(name), QLatin1String(name)};
    return choices;
}
