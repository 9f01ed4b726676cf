#pragma once

#include <QString>

#include <functional>

class Ct;
class CtSequenceResult;
class EvseCharger;
class EvseSequenceResult;
class I_DbRecord;
class Meter;
class MeterSequenceResult;
class MeterStation;
class MeterStationSequenceResult;
class Vt;
class VtSequenceResult;

// The copies of stored results that move to a new revision of the item they
// were run on: every row of the tree under a fresh key with its links
// following, made by the given user, naming the new item; every identifier
// and measured value is kept. Each row takes a stamp of its own, taken when
// it is copied, so copies made after the deletion rows of their originals are
// always the newer rows.
class ResultCopier
{
public:
    using KeyMaker = std::function<qint64()>;

    ResultCopier(KeyMaker newKey, const QString& user);

    MeterStationSequenceResult movedTo(MeterStationSequenceResult result, const MeterStation& station) const;
    MeterSequenceResult movedTo(MeterSequenceResult result, const Meter& meter) const;
    CtSequenceResult movedTo(CtSequenceResult result, const Ct& ct) const;
    VtSequenceResult movedTo(VtSequenceResult result, const Vt& vt) const;
    // The port keeps its place: the new charger's port at the index that the
    // previous charger gives the result's port name; a name the previous
    // charger does not have, or an index the new one lacks, gives no name.
    EvseSequenceResult movedTo(EvseSequenceResult result, const EvseCharger& previous,
                               const EvseCharger& charger) const;

private:
    // A fresh key, the user and a fresh stamp.
    void restamp(I_DbRecord& row) const;
    template<typename Run, typename Item>
    Run moved(Run result, const Item& item, const MeterStation* station = nullptr) const;

    KeyMaker newKey;
    QString user;
};
