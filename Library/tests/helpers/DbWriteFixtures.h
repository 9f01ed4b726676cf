/*
 * Builds database records in memory with predictable keys, user and time, and counts the rows of a
 * table. The larger builders are put together from the smaller ones: a station takes its site,
 * meter, CTs and VT from their own builders, and a sequence takes its setups from the setup
 * builder. Child rows get their parent's key here, so a record can be compared with what is read
 * back. Nothing is written to the database by these functions.
 */
#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"

#include "helpers/DbTestFiles.h"

#include <QDateTime>

// Small valid records for the writer tests, with their metadata set so that
// what is stored can be compared field by field.
namespace DbWriteFixtures {

inline QDateTime fixedTime()
{
    // The 250 ms make a time that was cut to whole seconds on its way through the database compare
    // unequal.
    return QDateTime(QDate(2024, 5, 1), QTime(12, 30, 15, 250), Qt::UTC);
}

template<typename R>
R stamped(R record, qint64 key)
{
    // The record is taken by value, so the caller's own object keeps its old key and metadata.
    record.recordKey = key;
    record.insertedBy = QStringLiteral("tech");
    record.insertedDateTime = fixedTime();
    return record;
}

inline Site site(qint64 key, const QString& name = QStringLiteral("North"))
{
    Site result = stamped(Site(), key);
    result.siteName = name;
    return result;
}

inline Meter meter(qint64 key, const QString& serial)
{
    Meter result = stamped(Meter(), key);
    result.meterSerial = serial;
    return result;
}

inline Ct ct(qint64 key, const QString& serial)
{
    Ct result = stamped(Ct(), key);
    result.ctSerial = serial;
    CtRatio second;
    second.ctRatioIndex = 1;
    second.priNoml = 400;
    result.ctRatios.append(second);
    // Runs after the append so that the added ratio gets the CT's key along with those already
    // there.
    for (CtRatio& ratio : result.ctRatios)
        ratio.ctKey = key;
    return result;
}

inline Vt vt(qint64 key, const QString& serial)
{
    Vt result = stamped(Vt(), key);
    result.vtSerial = serial;
    for (VtRatio& ratio : result.vtRatios)
        ratio.vtKey = key;
    return result;
}

inline TestSetup accuracySetup(qint64 sequenceKey, qint32 index, const QString& loadPoint = QStringLiteral("FL"))
{
    // Keys count down from ten times the sequence key: sequence 5 gives 50, 49, 48 and so on. They
    // stay unique across sequences for up to ten setups each; an index of 10 would give 40, the
    // first setup of sequence 4.
    TestSetup setup = stamped(TestSetup(), sequenceKey * 10 - index);
    setup.sequenceKey = sequenceKey;
    setup.testIndex = index;
    setup.testType = TestSetup::MeterAccuracy;
    setup.wfgSetupName = loadPoint;
    // Asked for last, when the index, type and load point are already set.
    setup.mtTag = setup.getDefaultTag();
    return setup;
}

// A field-tester sequence of meter accuracy tests on the given load points.
inline Sequence sequence(qint64 key, const QString& name, const QStringList& loadPoints = {QStringLiteral("FL")})
{
    Sequence result = stamped(Sequence(), key);
    result.sequenceName = name;
    result.tolerance = 0.5;
    for (int i = 0; i < loadPoints.size(); ++i)
        result.setups.append(accuracySetup(key, i, loadPoints.at(i)));
    return result;
}

inline EvseCharger charger(qint64 key, const QString& serial)
{
    EvseCharger result = stamped(EvseCharger(), key);
    result.chargerSerial = serial;
    EvsePort port(0, QStringLiteral("Left"), PortType::CCS1_AC);
    port.evseChargerKey = key;
    result.ports = {port};
    return result;
}

// A 4-wire wye station (CTs on all three phases) with one VT, every part
// keyed from `key` upwards.
inline MeterStation station(qint64 key, const QString& id)
{
    // With key 100 the site is 101, the meter 102, the CTs 103 to 105 and the VT 106. Two stations
    // in one database need keys at least 3 apart, or their CT keys overlap.
    MeterStation result = stamped(MeterStation(), key);
    result.meterStationId = id;
    result.site = site(key + 1, id + QStringLiteral(" site"));
    result.meter = meter(key + 2, id + QStringLiteral("-M"));
    for (int slot = 0; slot < 3; ++slot)
        result.ct[slot] = ct(key + 3 + slot, id + QStringLiteral("-C") + QString::number(slot));
    result.vt[0] = vt(key + 6, id + QStringLiteral("-V"));
    return result;
}

inline int count(DatabaseHandle& db, const QString& table)
{
    // A table name cannot be a bound parameter, so it is quoted into the SQL text. A query that
    // yields no row counts as 0.
    return DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM ") + SqlQuery::quotedName(table)).toInt();
}

}
