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

bool SequenceRevision::renames(const Sequence& stored, const Sequence& edited)
{
    return stored.recordKey != 0 && edited.sequenceName != stored.sequenceName;
}

QVector<Sequence> SequenceRevision::rowsToSave(const Sequence& stored, Sequence& edited, const QString& user,
                                               bool withLoads)
{
    QVector<Sequence> rows;
    if (renames(stored, edited))
        rows << retired(stored, user);
    if (stored.recordKey == 0 || !(stored == edited))
        giveNewKeys(edited, user, withLoads);
    rows << edited;
    return rows;
}

void SequenceRevision::numberSetups(Sequence& sequence)
{
    for (int i = 0; i < sequence.setups.size(); ++i)
        sequence.setups[i].testIndex = i;
}

void SequenceRevision::setSetups(Sequence& sequence, const QVector<TestSetup>& setups)
{
    sequence.setups = setups;
    numberSetups(sequence);
}

QString SequenceRevision::refusal(const Sequence& stored, const QString& name, const Sequence& foundByName,
                                  bool incompatibleRow)
{
    if ((stored.recordKey == 0 || stored.sequenceName != name) && foundByName.recordKey != 0)
        return QStringLiteral("Sequence name is not unique!");
    if (incompatibleRow)
        return QStringLiteral("One or more tests are incompatible with selected service!");
    return QString();
}

TestSetup SequenceRevision::accuracyTest(const QString& load, qint32 pulses, double weight)
{
    TestSetup setup;
    setup.testType = TestSetup::MeterAccuracy;
    setup.wfgSetupName = load;
    setup.mtTargetPulses = pulses;
    setup.mtWeight = weight;
    setup.testIterations = 1;
    setup.mtTolerance = 0.5;
    setup.mtMeasureType = TestSetup::Wh;
    setup.mtTag = setup.getDefaultTag();
    return setup;
}
