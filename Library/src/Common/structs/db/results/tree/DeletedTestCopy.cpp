/*
 * Builds the copy by giving ResultTreeRekeyer two callbacks, one to stamp rows and one to mark
 * tests. The run is taken by value, so the caller's tree stays as it was.
 */
#include "DeletedTestCopy.h"

#include "Common/structs/db/results/tree/ResultTreeRekeyer.h"

DeletedTestCopy::DeletedTestCopy(const QString& user, const QDateTime& when, KeyMaker newKey)
    : user(user), when(when), newKey(std::move(newKey))
{
}

MeterStationSequenceResult DeletedTestCopy::make(MeterStationSequenceResult run, qint32 testIndex,
                                                 qint32 testIteration) const
{
    const auto restamp = [this](I_DbRecord& row) {
        row.recordKey = newKey();
        row.insertedBy = user;
        row.insertedDateTime = when;
    };
    const auto markDeleted = [testIndex, testIteration](I_TestResult& test) {
        test.dirty = test.testIndex == testIndex && test.testIteration == testIteration;
    };
    // With no station given, the runs keep the item names they have.
    ResultTreeRekeyer(restamp, nullptr, markDeleted).rekey(run);
    return run;
}
