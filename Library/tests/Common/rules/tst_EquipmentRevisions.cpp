#include "Common/rules/EquipmentRevisions.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/db/MeterStation.h"

#include <QTest>

#include <functional>

// The revision rule on each kind of equipment it covers: a first save, an
// unchanged record (whose revision fields, as an import or a form gives them,
// differ from the stored row's) and a changed one. Keys come from a counter.
class tst_EquipmentRevisions : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

namespace {
const qint64 storedKey = 100;
const qint64 firstNewKey = 1000;

void identify(Site& r) { r.siteName = QStringLiteral("North"); }
void identify(Meter& r) { r.meterSerial = QStringLiteral("M1"); }
void identify(Ct& r) { r.ctSerial = QStringLiteral("CA"); }
void identify(Vt& r) { r.vtSerial = QStringLiteral("VA"); }
void identify(MeterStation& r) { r.meterStationId = QStringLiteral("S1"); }

void change(Site& r) { r.siteCity = QStringLiteral("Elsewhere"); }
void change(Meter& r) { r.meterKh = 7.2; }
void change(Ct& r) { r.ctRatios[0].ratingFactor = 2; }
void change(Vt& r) { r.vtRatios[0].secNoml = 115; }
void change(MeterStation& r) { r.customerName = QStringLiteral("Other"); }

// The owner key of every ratio row; the record key where there are none.
qint64 rowOwner(const Site& r) { return r.recordKey; }
qint64 rowOwner(const Meter& r) { return r.recordKey; }
qint64 rowOwner(const MeterStation& r) { return r.recordKey; }
qint64 rowOwner(const Ct& r)
{
    for (const CtRatio& row : r.ctRatios) {
        if (row.ctKey != r.ctRatios[0].ctKey)
            return -1;
    }
    return r.ctRatios[0].ctKey;
}
qint64 rowOwner(const Vt& r)
{
    for (const VtRatio& row : r.vtRatios) {
        if (row.vtKey != r.vtRatios[0].vtKey)
            return -1;
    }
    return r.vtRatios[0].vtKey;
}
void addRow(Site&) {}
void addRow(Meter&) {}
void addRow(MeterStation&) {}
void addRow(Ct& r)
{
    r.ctRatios.append(r.ctRatios[0]);
    r.ctRatios.last().ctRatioIndex = 1;
}
void addRow(Vt& r)
{
    r.vtRatios.append(r.vtRatios[0]);
    r.vtRatios.last().vtRatioIndex = 1;
}
void ownRows(Site&, qint64) {}
void ownRows(Meter&, qint64) {}
void ownRows(MeterStation&, qint64) {}
void ownRows(Ct& r, qint64 key)
{
    for (CtRatio& row : r.ctRatios)
        row.ctKey = key;
}
void ownRows(Vt& r, qint64 key)
{
    for (VtRatio& row : r.vtRatios)
        row.vtKey = key;
}

struct Outcome
{
    bool newRow = false;
    qint64 key = 0;
    qint64 previousKey = 0;
    qint32 modificationNum = 0;
    QString revReason;
    QString insertedBy;
    QDateTime insertedDateTime;
    qint64 rowOwner = 0;
    bool becameStored = false;
};

const QDateTime now(QDate(2026, 5, 4), QTime(3, 2, 1), Qt::UTC);
const QDateTime storedAt(QDate(2025, 1, 2), QTime(10, 0), Qt::UTC);

template <typename R>
Outcome apply(bool stored, bool changed)
{
    R row;
    identify(row);
    // Two ratio rows where the kind has them: every one follows its owner.
    addRow(row);
    R before = row;
    if (stored) {
        before.recordKey = storedKey;
        before.insertedBy = QStringLiteral("ann");
        before.insertedDateTime = storedAt;
        before.modificationNum = 2;
        before.revReason = QStringLiteral("swap");
        before.previousKey = 50;
        ownRows(before, storedKey);
    }
    // As a form or a file gives it: no key, rows owned by nobody, and a
    // history of its own that is none of the rule's business.
    R record = row;
    record.modificationNum = 5;
    record.previousKey = 7;
    record.revReason = QStringLiteral("stale");
    if (changed)
        change(record);
    qint64 next = firstNewKey;
    const EquipmentRevisions rule({QStringLiteral("bob"), now}, [&next] { return next++; });
    Outcome out;
    out.newRow = rule.updateRecordBasedOnDbRecord(record, stored ? before : R());
    out.key = record.recordKey;
    out.previousKey = record.previousKey;
    out.modificationNum = record.modificationNum;
    out.revReason = record.revReason;
    out.insertedBy = record.insertedBy;
    out.insertedDateTime = record.insertedDateTime;
    out.rowOwner = rowOwner(record);
    out.becameStored = stored && record == before;
    return out;
}

using Apply = std::function<Outcome(bool, bool)>;
}
Q_DECLARE_METATYPE(Apply)

void tst_EquipmentRevisions::rule_data()
{
    QTest::addColumn<Apply>("applyTo");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<qint64>("previousKey");
    QTest::addColumn<qint32>("modificationNum");

    const QList<QPair<const char*, Apply>> kinds = {
        {"site", &apply<Site>}, {"meter", &apply<Meter>}, {"ct", &apply<Ct>},
        {"vt", &apply<Vt>},     {"station", &apply<MeterStation>},
    };
    for (const auto& [kind, applyTo] : kinds) {
        // Nothing stored: a new row with no history.
        QTest::addRow("%s first save", kind) << applyTo << false << false << true << firstNewKey << qint64(0) << 0;
        // Same content: the stored row itself, its history kept.
        QTest::addRow("%s unchanged", kind) << applyTo << true << false << false << storedKey << qint64(50) << 2;
        // Other content: a new row naming the one it replaces.
        QTest::addRow("%s changed", kind) << applyTo << true << true << true << firstNewKey << storedKey << 2;
    }
}

void tst_EquipmentRevisions::rule()
{
    QFETCH(Apply, applyTo);
    QFETCH(bool, stored);
    QFETCH(bool, changed);
    QFETCH(bool, newRow);
    QFETCH(qint64, key);
    QFETCH(qint64, previousKey);
    QFETCH(qint32, modificationNum);

    const Outcome out = applyTo(stored, changed);
    QCOMPARE(out.newRow, newRow);
    QCOMPARE(out.key, key);
    QCOMPARE(out.previousKey, previousKey);
    QCOMPARE(out.modificationNum, modificationNum);
    // A transformer's ratio rows follow its key, whichever it ends with.
    QCOMPARE(out.rowOwner, key);
    if (newRow) {
        QCOMPARE(out.insertedBy, QStringLiteral("bob"));
        QCOMPARE(out.insertedDateTime, now);
        QCOMPARE(out.revReason, QString());
    } else {
        QVERIFY(out.becameStored);
        QCOMPARE(out.insertedBy, QStringLiteral("ann"));
        QCOMPARE(out.insertedDateTime, storedAt);
        QCOMPARE(out.revReason, QStringLiteral("swap"));
    }
}

ORVANE_TEST_MAIN(tst_EquipmentRevisions)
#include "tst_EquipmentRevisions.moc"
