#pragma once

#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <type_traits>

// How a result tree hangs together, written once for every walk over it: the
// save's stamping, the copies under new keys and the rows that store it. Each
// kind lists its children in the order their rows are written, with the
// column that links child and parent. A child is one of
//  - a part: a sequence run of a station result. The station's row names it
//    in a column of its own, and it is stored only while it holds tests.
//  - an owned row: it names its parent in a column of its own.
//  - an embedded row (a test's target and metrology rows): the parent's row
//    names it, and it is stored only with a key.
// A visitor has three members, called parent before children:
//    bool part(Parent&, Run&, int slot, const char* parentColumn)
//        (false passes over the run and its tests)
//    void owned(Parent&, Child&, qint64 Child::*parentKey, const char* column)
//    void embedded(Parent&, Row&, const char* parentColumn)
// A walk over a const tree hands out const records.
class ResultTree
{
public:
    ResultTree() = delete;

    // Visits everything below `record`, not the record itself.
    template<typename Record, typename Visitor>
    static void walk(Record& record, Visitor& visitor)
    {
        Kind<std::remove_const_t<Record>>::children(record, visitor);
    }

    // The item a part ran on: the station's meter, or its CT or VT in the slot.
    static const Meter& itemOf(const MeterStation& station, const MeterSequenceResult&, int) { return station.meter; }
    static const Ct& itemOf(const MeterStation& station, const CtSequenceResult&, int slot) { return station.ct[slot]; }
    static const Vt& itemOf(const MeterStation& station, const VtSequenceResult&, int slot) { return station.vt[slot]; }

    // A run names the item it ran on by key, identifier and revision.
    static void name(MeterStationSequenceResult& run, const MeterStation& station);
    static void name(MeterSequenceResult& run, const Meter& meter);
    static void name(CtSequenceResult& run, const Ct& ct);
    static void name(VtSequenceResult& run, const Vt& vt);
    static void name(EvseSequenceResult& run, const EvseCharger& charger);
    // A transformer run also keeps the nominal ratio its item has by default.
    static void nameRatio(MeterSequenceResult&, const Meter&) {}
    static void nameRatio(CtSequenceResult& run, const Ct& ct);
    static void nameRatio(VtSequenceResult& run, const Vt& vt);

private:
    template<typename Record>
    struct Kind;

    template<typename Parent, typename Run, typename Visitor>
    static void part(Parent& parent, Run& run, int slot, const char* parentColumn, Visitor& visitor)
    {
        if (visitor.part(parent, run, slot, parentColumn))
            walk(run, visitor);
    }

    // A kind whose row owns one list of rows, each naming it in `column`.
    template<auto list, auto parentKey, const char* column>
    struct OwnsOneList
    {
        template<typename R, typename V>
        static void children(R& record, V& visitor)
        {
            owned(record, record.*list, parentKey, column, visitor);
        }
    };
    struct Leaf
    {
        template<typename R, typename V>
        static void children(R&, V&)
        {
        }
    };

    template<typename Parent, typename Children, typename Child, typename Visitor>
    static void owned(Parent& parent, Children& children, qint64 Child::*parentKey, const char* column,
                      Visitor& visitor)
    {
        for (auto& child : children) {
            visitor.owned(parent, child, parentKey, column);
            walk(child, visitor);
        }
    }
};

template<>
struct ResultTree::Kind<MeterStationSequenceResult>
{
    template<typename R, typename V>
    static void children(R& station, V& visitor)
    {
        static const char* const ctColumns[] = {"ctSequenceResultKeyA", "ctSequenceResultKeyB", "ctSequenceResultKeyC"};
        static const char* const vtColumns[] = {"vtSequenceResultKeyA", "vtSequenceResultKeyB", "vtSequenceResultKeyC"};
        part(station, station.meterSequenceResult, 0, "meterSequenceResultKey", visitor);
        for (int slot = PHASE_A; slot <= PHASE_C; ++slot)
            part(station, station.ctSequenceResult[slot], slot, ctColumns[slot], visitor);
        owned(station, station.ssResults, &SiteScanTestResult::meterStationSequenceResultKey,
              "meterStationSequenceResultKey", visitor);
        for (int slot = PHASE_A; slot <= PHASE_C; ++slot)
            part(station, station.vtSequenceResult[slot], slot, vtColumns[slot], visitor);
    }
};

// The columns by which the rows of a list name the row that owns them.
namespace ResultTreeColumns {
inline constexpr char meterSequenceResultKey[] = "meterSequenceResultKey";
inline constexpr char ctSequenceResultKey[] = "ctSequenceResultKey";
inline constexpr char ctTestResultKey[] = "ctTestResultKey";
inline constexpr char vtSequenceResultKey[] = "vtSequenceResultKey";
inline constexpr char vtTestResultKey[] = "vtTestResultKey";
inline constexpr char evseSequenceResultKey[] = "evseSequenceResultKey";
}

template<>
struct ResultTree::Kind<MeterSequenceResult>
    : OwnsOneList<&MeterSequenceResult::results, &MeterTestResult::meterSequenceResultKey,
                  ResultTreeColumns::meterSequenceResultKey>
{
};

template<>
struct ResultTree::Kind<MeterTestResult>
{
    template<typename R, typename V>
    static void children(R& test, V& visitor)
    {
        visitor.embedded(test, test.wfgTarget, "wfgTargetKey");
        visitor.embedded(test, test.metrologyResult, "metrologyResultKey");
    }
};

template<>
struct ResultTree::Kind<CtSequenceResult>
    : OwnsOneList<&CtSequenceResult::results, &CtTestResult::ctSequenceResultKey, ResultTreeColumns::ctSequenceResultKey>
{
};

template<>
struct ResultTree::Kind<CtTestResult>
    : OwnsOneList<&CtTestResult::burdenAndRatioMeasurements, &CtBurdenAndRatioMeasurement::ctTestResultKey,
                  ResultTreeColumns::ctTestResultKey>
{
};

template<>
struct ResultTree::Kind<VtSequenceResult>
    : OwnsOneList<&VtSequenceResult::results, &VtTestResult::vtSequenceResultKey, ResultTreeColumns::vtSequenceResultKey>
{
};

template<>
struct ResultTree::Kind<VtTestResult>
    : OwnsOneList<&VtTestResult::burdenAndRatioMeasurements, &VtBurdenAndRatioMeasurement::vtTestResultKey,
                  ResultTreeColumns::vtTestResultKey>
{
};

template<>
struct ResultTree::Kind<SiteScanTestResult>
{
    template<typename R, typename V>
    static void children(R& scan, V& visitor)
    {
        visitor.embedded(scan, scan.metrologyResult, "metrologyResultKey");
        owned(scan, scan.chanResults, &SiteScanChanResult::siteScanTestResultKey, "siteScanTestResultKey", visitor);
    }
};

template<>
struct ResultTree::Kind<EvseSequenceResult>
    : OwnsOneList<&EvseSequenceResult::results, &EvseTestResult::evseSequenceResultKey,
                  ResultTreeColumns::evseSequenceResultKey>
{
};

// Rows without children of their own.
template<>
struct ResultTree::Kind<CtBurdenAndRatioMeasurement> : Leaf
{
};
template<>
struct ResultTree::Kind<VtBurdenAndRatioMeasurement> : Leaf
{
};
template<>
struct ResultTree::Kind<SiteScanChanResult> : Leaf
{
};
template<>
struct ResultTree::Kind<EvseTestResult> : Leaf
{
};
