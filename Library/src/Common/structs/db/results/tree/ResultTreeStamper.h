#pragma once

#include "Common/structs/db/results/tree/ResultTree.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What a save does to a gathered result tree before it is stored: every
// record gets a key where it has none, its parent's key and the one stamp of
// the save, and the station result and each run that holds tests name the
// station and the item they ran on. Records that have a key keep it, so a
// second save stores the same tree under the same keys. A new meter run
// shares the station result's key; a test's target and metrology rows take
// the test's key.
class ResultTreeStamper
{
public:
    using KeyMaker = std::function<qint64()>;

    ResultTreeStamper(const MeterStation& station, const QString& user, const QDateTime& when, KeyMaker newKey);

    void stamp(MeterStationSequenceResult& tree);

    // The walk's visitor.
    template<typename Run>
    bool part(MeterStationSequenceResult& tree, Run& run, int slot, const char*)
    {
        if (run.results.isEmpty())
            return false;
        if (run.recordKey == 0) {
            run.recordKey = firstKey(tree, run);
            run.sequenceResultId = QString::number(run.recordKey);
        }
        const auto& item = ResultTree::itemOf(station, run, slot);
        ResultTree::name(run, item);
        ResultTree::nameRatio(run, item);
        stampRow(run);
        return true;
    }
    template<typename Child, typename ParentKey>
    void owned(const I_DbRecord& parent, Child& child, ParentKey parentKey, const char*)
    {
        if (child.recordKey == 0)
            child.recordKey = newKey();
        child.*parentKey = parent.recordKey;
        stampRow(child);
    }
    void embedded(const I_DbRecord& parent, I_DbRecord& row, const char*);

private:
    qint64 firstKey(const MeterStationSequenceResult& tree, const MeterSequenceResult&) const { return tree.recordKey; }
    qint64 firstKey(const MeterStationSequenceResult&, const I_DbRecord&) const { return newKey(); }
    void stampRow(I_DbRecord& row) const;

    const MeterStation& station;
    QString user;
    QDateTime when;
    KeyMaker newKey;
};
