#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// How a site, meter, CT, VT or station about to be saved relates to its
// stored row. Stored equipment is never changed in place: a record that
// differs from its stored row becomes a new row with a key of its own that
// names the row it replaces, so the chain of revisions has no hole; a record
// that does not differ is the stored row itself and needs no new row. The
// revision fields the stored row carries (number, reason, previous key) are
// history, not content: they take no part in the comparison.
class EquipmentRevisions
{
public:
    // Who saves and when: stamped on every new row.
    struct Stamp
    {
        QString user;
        QDateTime now;
    };
    using KeySource = std::function<qint64()>;

    // New keys from the database's one key generator.
    explicit EquipmentRevisions(const Stamp& stamp);
    EquipmentRevisions(const Stamp& stamp, KeySource newKey);

    // Applies the rule to record given the stored row of the same identity
    // (record key 0 when there is none); true when the record needs a new row.
    // A transformer's ratio rows follow its key.
    template <typename Record>
    bool updateRecordBasedOnDbRecord(Record& record, const Record& stored) const;
    // A record whose every change is a new row (a charger): a key of its
    // own, who and when, and the key of the row it replaces (0: none).
    template <typename Record>
    void replaceRow(Record& record, qint64 replacedKey) const;
    // A major change the operator confirmed: its reason, and one revision more.
    template <typename Record>
    static void countMajorChange(Record& record, const QString& reason)
    {
        record.revReason = reason;
        ++record.modificationNum;
    }

private:
    template <typename Record>
    void stampNew(Record& record) const;

    Stamp stamp;
    KeySource newKey;
};
