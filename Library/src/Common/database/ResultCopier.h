#pragma once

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
// following, made now by the current user of the handles, naming the new
// item; every identifier and measured value is kept. Each row takes a stamp
// of its own, taken when it is copied, so copies made after the deletion rows
// of their originals are always the newer rows.
class ResultCopier
{
public:
    static MeterStationSequenceResult movedTo(MeterStationSequenceResult result, const MeterStation& station);
    static MeterSequenceResult movedTo(MeterSequenceResult result, const Meter& meter);
    static CtSequenceResult movedTo(CtSequenceResult result, const Ct& ct);
    static VtSequenceResult movedTo(VtSequenceResult result, const Vt& vt);
    // The port keeps its place: the new charger's port at the index that the
    // previous charger gives the result's port name; a name the previous
    // charger does not have, or an index the new one lacks, gives no name.
    static EvseSequenceResult movedTo(EvseSequenceResult result, const EvseCharger& previous,
                                      const EvseCharger& charger);

private:
    // A fresh key, the current user and a fresh stamp.
    static void restamp(I_DbRecord& row);
    // As restamp, for an embedded row that exists only with a key.
    static void restampStored(I_DbRecord& row);
};
