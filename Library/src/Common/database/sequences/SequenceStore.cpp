#include "SequenceStore.h"

#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbLatestRecordSearch.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbSession.h"
#include "Common/database/sequences/DbNameListReader.h"
#include "Common/database/sequences/DbSequenceReader.h"
#include "Common/database/sequences/DefaultSequences.h"

ErrorCodeString SequenceStore::deleteSequence(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).sequence(recordKey);
}

ErrorCodeString SequenceStore::saveSequence(const Sequence& sequence)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(sequence);
}

ErrorCodeString SequenceStore::saveSequence(const QVector<Sequence>& sequences)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(sequences);
}

void SequenceStore::createDefaultSequences()
{
    DefaultSequences::write(*this, Q_FUNC_INFO);
}

WfgSetup SequenceStore::getWaveformSetup(qint64 recordKey)
{
    return DbSequenceReader(session, Q_FUNC_INFO).getWaveformSetup(recordKey);
}

QVector<TestSetup> SequenceStore::getTestSetupsBySequenceKey(qint64 recordKey)
{
    return DbSequenceReader(session, Q_FUNC_INFO).getTestSetupsBySequenceKey(recordKey);
}

Sequence SequenceStore::getSequence(qint64 recordKey)
{
    return DbSequenceReader(session, Q_FUNC_INFO).getSequence(recordKey);
}

Sequence SequenceStore::getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType)
{
    return DbSequenceReader(session, Q_FUNC_INFO).getSequence(sequenceName, devType);
}

QStringList SequenceStore::getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(session, Q_FUNC_INFO).getAllSequenceNames(deviceType);
}

QStringList SequenceStore::getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(session, Q_FUNC_INFO).getAllSequenceNames(serviceName, deviceType);
}

QStringList SequenceStore::getAllSequenceNamesByPassComp(const QString& serviceName,
                                                          Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(session, Q_FUNC_INFO).getAllSequenceNamesByPassComp(serviceName, deviceType);
}

QStringList SequenceStore::getAllSequencPreTestNotes()
{
    return DbNameListReader(session, Q_FUNC_INFO).getAllSequencPreTestNotes();
}

QStringList SequenceStore::getAllSequencTestReason()
{
    return DbNameListReader(session, Q_FUNC_INFO).getAllSequencTestReason();
}

QStringList SequenceStore::searchTestReason(const QString& searchStr)
{
    return DbLatestRecordSearch(session, Q_FUNC_INFO).searchTestReason(searchStr);
}

QVector<qint64> SequenceStore::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbLatestRecordSearch(session, Q_FUNC_INFO).getRecordKeysOfLatestSequences(deviceType);
}
