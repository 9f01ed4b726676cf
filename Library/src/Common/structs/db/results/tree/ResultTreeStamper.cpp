/*
 * Keys and stamps the station result, then walks the tree below it, parents before children, so a
 * parent's key is set before a child copies it.
 */
#include "ResultTreeStamper.h"

// The station is held by reference and must outlive the stamper.
ResultTreeStamper::ResultTreeStamper(const MeterStation& station, const QString& user, const QDateTime& when,
                                     KeyMaker newKey)
    : station(station), user(user), when(when), newKey(std::move(newKey))
{
}

void ResultTreeStamper::stamp(MeterStationSequenceResult& tree)
{
    // Must come before the walk, since a new meter run takes this key.
    if (tree.recordKey == 0) {
        tree.recordKey = newKey();
        tree.sequenceResultId = QString::number(tree.recordKey);
    }
    ResultTree::name(tree, station);
    stampRow(tree);
    ResultTree::walk(tree, *this);
}

void ResultTreeStamper::embedded(const I_DbRecord& parent, I_DbRecord& row, const char*)
{
    row.recordKey = parent.recordKey;
    stampRow(row);
}

void ResultTreeStamper::stampRow(I_DbRecord& row) const
{
    row.insertedBy = user;
    row.insertedDateTime = when;
}
