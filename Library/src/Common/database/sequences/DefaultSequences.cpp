#include "DefaultSequences.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/sequences/SequenceStore.h"

#include <QDebug>

namespace {
using S = Sequence;
using T = TestSetup;

const QDateTime& defaultDate()
{
    static const QDateTime date(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime);
    return date;
}

// One setup of a table row; keys, index and date are filled in by sequenceOf.
T meterTest(T::TestType type, const QString& loadPoint)
{
    T setup;
    setup.testType = type;
    setup.wfgSetupName = loadPoint;
    setup.mtMeasureType = T::Wh;
    setup.mtTolerance = 0.5;
    setup.mtTag = setup.getDefaultTag();
    return setup;
}

T accuracy(const QString& loadPoint, double weight, qint32 pulses)
{
    T setup = meterTest(T::MeterAccuracy, loadPoint);
    setup.mtWeight = weight;
    setup.mtTargetPulses = pulses;
    return setup;
}

T drive(const QString& loadPoint)
{
    T setup = meterTest(T::MeterDrive, loadPoint);
    setup.mtTargetSeconds = 120.0;
    return setup;
}

T ofType(T::TestType type)
{
    T setup;
    setup.testType = type;
    return setup;
}

T evse(const QString& name, double current, double seconds, double energy)
{
    T setup;
    setup.testType = T::EvseSimulation;
    setup.evseSimTestName = name;
    setup.evseSimTargetCurrent = current;
    setup.evseSimTargetSeconds = seconds;
    setup.evseSimTargetEnergy = energy;
    return setup;
}

S sequenceOf(qint64 key, const QString& name, S::SEQUENCE_DEVICE_TYPE type, const QString& service, double tolerance,
             const QVector<T>& setups)
{
    S sequence;
    sequence.recordKey = key;
    sequence.sequenceName = name;
    sequence.deviceType = type;
    sequence.service = service;
    sequence.tolerance = tolerance;
    sequence.insertedDateTime = defaultDate();
    for (int index = 0; index < setups.size(); ++index) {
        T setup = setups.at(index);
        setup.recordKey = 10 * key - index;
        setup.sequenceKey = key;
        setup.testIndex = index;
        setup.testIterations = 1;
        if (setup.isEvseTest())
            setup.evseTolerance = tolerance;
        setup.insertedDateTime = defaultDate();
        sequence.setups.append(setup);
    }
    return sequence;
}

QVector<T> accuracySet(bool reverse, qint32 powerFactorPulses)
{
    QVector<T> setups{accuracy(QStringLiteral("FL"), 3, 5), accuracy(QStringLiteral("LL"), 1, 1),
                      accuracy(QStringLiteral("PF"), 1, powerFactorPulses)};
    if (reverse)
        setups << accuracy(QStringLiteral("RFL"), 3, 5) << accuracy(QStringLiteral("RLL"), 1, 1);
    return setups;
}

QVector<T> driveSet(bool reverse)
{
    QVector<T> setups{drive(QStringLiteral("FL")), drive(QStringLiteral("LL")), drive(QStringLiteral("PF"))};
    if (reverse)
        setups << drive(QStringLiteral("RFL")) << drive(QStringLiteral("RLL"));
    return setups;
}

QVector<DefaultSequences::Entry> buildEntries()
{
    const QString universal = QStringLiteral("Universal");
    const QString spResidential = QStringLiteral("SP 3-Wire, Residential");
    const QString threeWire = QStringLiteral("3-Wire, 1 Ph");
    const QString ac = QStringLiteral("AC");
    const QString dc = QStringLiteral("DC");
    const QString spAccuracy = QStringLiteral("Pazzik Series Parallel - Accuracy");
    const QString spDrive = QStringLiteral("Pazzik Series Parallel - Drive");
    const QString tpAccuracy = QStringLiteral("Pazzik Three Phase - Accuracy");
    const QString tpDrive = QStringLiteral("Pazzik Three Phase - Drive");
    const T evseFull = evse(QStringLiteral("FL"), -100.0, 120, 100.0);
    const T evseLight = evse(QStringLiteral("LL"), -10.0, 900, 100.0);
    const QVector<T> evsePair{evseFull, evseLight};
    const QString hb2024a = QStringLiteral("2024 NIST HB 44 AC ACCEPTANCE");
    const QString hb2024m = QStringLiteral("2024 NIST HB 44 AC MAINTENANCE");
    const QString hb2025a = QStringLiteral("2025 NIST HB 44 AC ACCEPTANCE");
    const QString hb2025m = QStringLiteral("2025 NIST HB 44 AC MAINTENANCE");
    const QVector<T> handbook2024{evseLight, evseFull};
    const QVector<T> handbook2025{evse(QStringLiteral("ADV"), 10.0, 900, 100.0),
                                  evse(QStringLiteral("LL"), -60.0, 900, 100.0), evseFull};

    auto entry = [](qint64 key, const QString& failureText, const QString& name, S::SEQUENCE_DEVICE_TYPE type,
                    const QString& service, double tolerance, const QVector<T>& setups) {
        return DefaultSequences::Entry{key, failureText, sequenceOf(key, name, type, service, tolerance, setups)};
    };
    return {
        entry(-1, spAccuracy, QStringLiteral("DEFAULT SEQ FL, LL, PF ACCURACY - SP"), S::PAZZIK_SERIES_PARALLEL,
              universal, 0.5, accuracySet(false, 3)),
        entry(-10, spAccuracy, QStringLiteral("DEFAULT SEQ FL, LL, PF, RFL, RLL ACCURACY - SP"),
              S::PAZZIK_SERIES_PARALLEL, spResidential, 0.5, accuracySet(true, 3)),
        entry(-2, spDrive, QStringLiteral("DEFAULT SEQ FL, LL, PF DRIVE - SP"), S::PAZZIK_SERIES_PARALLEL, universal,
              0.5, driveSet(false)),
        entry(-11, spDrive, QStringLiteral("DEFAULT SEQ FL, LL, PF, RFL, RLL DRIVE - SP"), S::PAZZIK_SERIES_PARALLEL,
              spResidential, 0.5, driveSet(true)),
        entry(-3, tpAccuracy, QStringLiteral("DEFAULT SEQ FL, LL, PF ACCURACY - 3P"), S::PAZZIK_THREE_PHASE, universal,
              0.5, accuracySet(false, 1)),
        entry(-12, tpAccuracy, QStringLiteral("DEFAULT SEQ FL, LL, PF, RFL, RLL ACCURACY - 3P"), S::PAZZIK_THREE_PHASE,
              threeWire, 0.5, accuracySet(true, 1)),
        entry(-4, tpDrive, QStringLiteral("DEFAULT SEQ FL, LL, PF DRIVE - 3P"), S::PAZZIK_THREE_PHASE, universal, 0.5,
              driveSet(false)),
        entry(-13, tpDrive, QStringLiteral("DEFAULT SEQ FL, LL, PF, RFL, RLL DRIVE - 3P"), S::PAZZIK_THREE_PHASE,
              threeWire, 0.5, driveSet(true)),
        entry(-5, QStringLiteral("FEXO19"), QStringLiteral("DEFAULT SEQ SS, CL, RwB, FL, LL, PF"), S::FEXO19,
              universal, 0.5,
              {ofType(T::SiteScanSimple), ofType(T::CtRatioAndBurden), accuracy(QStringLiteral("CL"), 1, 3),
               accuracy(QStringLiteral("FL"), 3, 5), accuracy(QStringLiteral("LL"), 1, 1),
               accuracy(QStringLiteral("PF"), 1, 3)}),
        DefaultSequences::Entry{-14, QString(), S()},
        entry(-6, QStringLiteral("EVSE AC ACCEPTANCE"), QStringLiteral("DEFAULT SEQ FL, LL - AC ACCEPTANCE"), S::FEXO1,
              ac, 1.0, evsePair),
        entry(-7, QStringLiteral("EVSE AC MAINTENANCE"), QStringLiteral("DEFAULT SEQ FL, LL - AC MAINTENANCE"),
              S::FEXO1, ac, 2.0, evsePair),
        entry(-8, QStringLiteral("EVSE DC ACCEPTANCE"), QStringLiteral("DEFAULT SEQ FL, LL - DC ACCEPTANCE"), S::FEXO1,
              dc, 1.0, evsePair),
        entry(-9, QStringLiteral("EVSE DC MAINTENANCE"), QStringLiteral("DEFAULT SEQ FL, LL - DC MAINTENANCE"),
              S::FEXO1, dc, 2.0, evsePair),
        // Handbook sequences are reported by their own names.
        entry(-15, hb2024a, hb2024a, S::FEXO1, ac, 1.0, handbook2024),
        entry(-16, hb2024m, hb2024m, S::FEXO1, ac, 2.0, handbook2024),
        entry(-17, hb2025a, hb2025a, S::FEXO1, ac, 1.0, handbook2025),
        entry(-18, hb2025m, hb2025m, S::FEXO1, ac, 2.0, handbook2025),
    };
}
}

const QVector<DefaultSequences::Entry>& DefaultSequences::entries()
{
    static const QVector<Entry> all = buildEntries();
    return all;
}

void DefaultSequences::write(SequenceStore& db, const char* operation)
{
    for (const Entry& entry : entries()) {
        db.deleteSequence(entry.key);
        if (entry.failureText.isEmpty())
            continue;
        // Still there: the delete failed, and a second row under the key must not be attempted.
        if (db.getSequence(entry.key).recordKey != 0)
            continue;
        const ErrorCodeString saved = db.saveSequence(entry.sequence);
        if (saved.errorCode != 0)
            qWarning().noquote() << DbOperationName::shown(operation).constData()
                                 << QStringLiteral("Failed to save default sequence for ") + entry.failureText
                                        + QStringLiteral(": ") + saved.toString();
    }
}
