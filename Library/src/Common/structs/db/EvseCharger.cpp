/*
 * Moves a charger between object, JSON and database row, checks it and finds its ports. The ports
 * take part in JSON and equality but not in the row, and the site is a nested object in JSON but
 * three flat columns in the row. A site key of 0 means that there is no site: the row, the
 * validity check and equality then pass over the site.
 */
#include "EvseCharger.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/EvseRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto chargerFields = std::make_tuple(recordField("chargerSerial", &EvseCharger::chargerSerial),
                                               recordField("chargerModel", &EvseCharger::chargerModel),
                                               recordField("chargerManufacturer", &EvseCharger::chargerManufacturer),
                                               recordField("chargerGfciRating", &EvseCharger::chargerGfciRating),
                                               recordField("chargerDescription", &EvseCharger::chargerDescription),
                                               recordField("customerName", &EvseCharger::customerName),
                                               recordField("defaultSequence", &EvseCharger::defaultSequence),
                                               recordField("modificationNum", &EvseCharger::modificationNum),
                                               recordField("revReason", &EvseCharger::revReason),
                                               recordField("previousKey", &EvseCharger::previousKey));
constexpr auto portsField = std::make_tuple(recordField("ports", &EvseCharger::ports));
constexpr auto siteField = std::make_tuple(recordField("site", &EvseCharger::site));

// One loop serves the lookups by name and by index. The first match wins, and a miss gives a
// default port, so the caller gets no separate sign that nothing was found.
template<typename Key>
EvsePort firstPort(const QVector<EvsePort>& ports, Key EvsePort::*member, const Key& value)
{
    for (const EvsePort& port : ports) {
        if (port.*member == value)
            return port;
    }
    return EvsePort();
}
}

EvseCharger::EvseCharger(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, std::tuple_cat(chargerFields, portsField, siteField));
}

EvseCharger::EvseCharger(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, chargerFields);
    // The key has to be read first, since it decides whether the other two site columns are looked
    // at. The rest of the site stays at its defaults.
    fromQString(row.value(QStringLiteral("siteKey")), site.recordKey);
    if (site.recordKey != 0) {
        fromQString(row.value(QStringLiteral("siteName")), site.siteName);
        fromQString(row.value(QStringLiteral("siteModificationNum")), site.modificationNum);
    }
}

QJsonObject EvseCharger::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    // Unlike the row, JSON includes the site even when its key is 0.
    RecordFields::writeJson(object, *this, std::tuple_cat(chargerFields, portsField, siteField));
    return object;
}

KeyValues EvseCharger::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, chargerFields);
    // Without a site the three columns are left out altogether, not written as zeros.
    if (site.recordKey != 0) {
        row.insert(QStringLiteral("siteKey"), toQString(site.recordKey));
        row.insert(QStringLiteral("siteName"), toQString(site.siteName));
        row.insert(QStringLiteral("siteModificationNum"), toQString(site.modificationNum));
    }
    return row;
}

ErrorCodeString EvseCharger::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && chargerSerial.isEmpty())
        return invalidEntry(QStringLiteral("evseID should not be empty!"));
    if (const QString reason = EvseRules::gfciProblem(chargerGfciRating); !reason.isEmpty())
        return invalidEntry(reason);
    if (ports.isEmpty())
        return invalidEntry(QStringLiteral("There should be at least 1 port!"));
    QStringList names;
    for (qint32 i = 0; i < ports.size(); ++i) {
        const EvsePort& port = ports.at(i);
        if (ErrorCodeString result = port.isValid(checkRecordKey); result.errorCode != ERR_NONE)
            return result;
        // The ports must be given the charger's key before a full check: with recordKey 7, a port
        // that still carries 6 is refused.
        if (checkRecordKey && port.evseChargerKey != recordKey)
            return invalidEntry(QStringLiteral("port.evseChargerKey and recordKey do not match"));
        // Index and position must agree from 0 on: 0, 1, 2 passes, while 0, 2 fails at the second
        // port. This also rules out repeated indices, so getPort by index has at most one match in
        // a valid charger.
        if (port.portIndex != i)
            return invalidEntry(QStringLiteral("portIndices are not in proper order!"));
        // The list of names lives outside the loop so that a port can be held against the ones
        // before it; this call is the only place where names can be added.
        if (EvseRules::isDuplicateName(port.portName, names))
            return invalidEntry(QStringLiteral("portNames should be unique!"));
    }
    if (site.recordKey != 0)
        return site.isValid(checkRecordKey);
    return ErrorCodeString();
}

bool EvseCharger::hasMajorChangeWith(const EvseCharger& other) const
{
    // Only the serial and the ports matter here; a new model, site or description is no major
    // change. The older ports are compared as if they carried this charger's key, so this
    // charger's ports must already have it.
    return chargerSerial != other.chargerSerial
        || !ChildRows::sameRowsRekeyed(ports, other.ports, &EvsePort::evseChargerKey, recordKey);
}

EvsePort EvseCharger::getPort(const QString& portName) const
{
    return firstPort(ports, &EvsePort::portName, portName);
}

EvsePort EvseCharger::getPort(qint32 portIndex) const
{
    return firstPort(ports, &EvsePort::portIndex, portIndex);
}

bool EvseCharger::operator==(const EvseCharger& other) const
{
    // When neither charger has a site, leftover site members cannot make them unequal. One site
    // key other than 0 is enough for the sites to be compared.
    const bool sitesCount = site.recordKey != 0 || other.site.recordKey != 0;
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, std::tuple_cat(chargerFields, portsField))
        && (!sitesCount || site == other.site);
}
