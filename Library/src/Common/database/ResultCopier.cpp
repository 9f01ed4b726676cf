/*
 * Turns a result passed by value into its copy for another item. Each overload ends in moved(),
 * which names the new item and then has ResultTreeRekeyer walk the tree with restamp() as its
 * callback. Chargers need a step before that, because the port name has to be translated while the
 * previous charger is at hand.
 */
#include "ResultCopier.h"

#include "Common/database/RowTimestamp.h"
#include "Common/structs/db/results/tree/ResultTreeRekeyer.h"

ResultCopier::ResultCopier(KeyMaker newKey, const QString& user) : newKey(std::move(newKey)), user(user) {}

void ResultCopier::restamp(I_DbRecord& row) const
{
    row.recordKey = newKey();
    row.insertedBy = user;
    row.insertedDateTime = RowTimestamp::next();
}

// `station` is given only when a whole station result moves; for the other results the rekeyer
// gets a null pointer.
template<typename Run, typename Item>
Run ResultCopier::moved(Run result, const Item& item, const MeterStation* station) const
{
    ResultTree::name(result, item);
    ResultTreeRekeyer([this](I_DbRecord& row) { restamp(row); }, station).rekey(result);
    return result;
}

MeterStationSequenceResult ResultCopier::movedTo(MeterStationSequenceResult result, const MeterStation& station) const
{
    return moved(std::move(result), station, &station);
}

MeterSequenceResult ResultCopier::movedTo(MeterSequenceResult result, const Meter& meter) const
{
    return moved(std::move(result), meter);
}

CtSequenceResult ResultCopier::movedTo(CtSequenceResult result, const Ct& ct) const
{
    return moved(std::move(result), ct);
}

VtSequenceResult ResultCopier::movedTo(VtSequenceResult result, const Vt& vt) const
{
    return moved(std::move(result), vt);
}

EvseSequenceResult ResultCopier::movedTo(EvseSequenceResult result, const EvseCharger& previous,
                                         const EvseCharger& charger) const
{
    bool known = false;
    for (const EvsePort& port : previous.ports)
        known = known || port.portName == result.evsePortName;
    // If the result names the port at index 1 of the previous charger, it takes the name of the
    // port at index 1 of the new one, even if that differs. An unknown name is caught first, so it
    // is not looked up as a port.
    result.evsePortName = known ? charger.getPort(previous.getPort(result.evsePortName).portIndex).portName
                                : EvsePort().portName;
    return moved(std::move(result), charger);
}
