#include "SequenceRevision.h"

#include "Common/database/DbSession.h"

#include <QDateTime>

void SequenceRevision::giveNewKeys(Sequence& sequence, const QString& user, bool withLoads)
{
    const QDateTime now = QDateTime::currentDateTime();
    sequence.recordKey = DbSession::generateUniqueKey();
    for (TestSetup& setup : sequence.setups) {
        setup.recordKey = DbSession::generateUniqueKey();
        setup.sequenceKey = sequence.recordKey;
        setup.insertedDateTime = now;
        setup.insertedBy = user;
        if (withLoads && TestSetup::isMeterTest(setup.testType) && setup.wfgSetupName == QLatin1String("ADV")) {
            setup.wfgSetup.recordKey = DbSession::generateUniqueKey();
            setup.wfgSetup.insertedBy = user;
            setup.wfgSetup.insertedDateTime = now;
        }
    }
    sequence.insertedBy = user;
    sequence.insertedDateTime = now;
}

Sequence SequenceRevision::retired(const Sequence& stored, const QString& user)
{
    Sequence marker = stored;
    marker.recordKey = DbSession::generateUniqueKey();
    marker.insertedBy = user;
    marker.insertedDateTime = QDateTime::currentDateTime();
    marker.dirty = true;
    marker.setups.clear();
    return marker;
}
