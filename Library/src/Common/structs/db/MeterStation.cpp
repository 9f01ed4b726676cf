#include "MeterStation.h"

#include "Common/structs/db/MeterRules.h"
#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
constexpr auto plainFields = std::make_tuple(recordField("meterStationId", &MeterStation::meterStationId),
                                             recordField("customerName", &MeterStation::customerName),
                                             recordField("defaultSequence", &MeterStation::defaultSequence),
                                             recordField("stationService", &MeterStation::stationService),
                                             recordField("stationCalPeriod", &MeterStation::stationCalPeriod),
                                             recordField("stationNotes", &MeterStation::stationNotes),
                                             recordField("modificationNum", &MeterStation::modificationNum),
                                             recordField("revReason", &MeterStation::revReason),
                                             recordField("previousKey", &MeterStation::previousKey));
// Whole in JSON; in the row only as references.
constexpr auto embeddedFields = std::make_tuple(recordField("site", &MeterStation::site),
                                                recordField("meter", &MeterStation::meter),
                                                recordField("ct", &MeterStation::ct),
                                                recordField("vt", &MeterStation::vt));
constexpr auto jsonFields = std::tuple_cat(plainFields, embeddedFields);

const char* const slotLetters[3] = {"A", "B", "C"};

QString slotColumn(const char* name, int slot)
{
    return QString::fromLatin1(name) + QLatin1String(slotLetters[slot]);
}

// Voltage channels 0..2 belong to VT slots 0..2, current channels 3..5 to CT slots 0..2.
constexpr int firstCurrentChannel = 3;

bool usesChannel(const Service& service, int channel)
{
    return service.chan(channel).rms() != 0;
}
}

MeterStation::MeterStation(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, jsonFields);
}

MeterStation::MeterStation(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, plainFields);
    fromQString(row.value(QStringLiteral("siteKey")), site.recordKey);
    fromQString(row.value(QStringLiteral("siteName")), site.siteName);
    fromQString(row.value(QStringLiteral("siteModificationNum")), site.modificationNum);
    fromQString(row.value(QStringLiteral("meterKey")), meter.recordKey);
    fromQString(row.value(QStringLiteral("meterSerial")), meter.meterSerial);
    fromQString(row.value(QStringLiteral("meterModificationNum")), meter.modificationNum);
    for (int slot = 0; slot < 3; ++slot) {
        fromQString(row.value(slotColumn("ctKey", slot)), ct[slot].recordKey);
        if (ct[slot].recordKey != 0) {
            fromQString(row.value(slotColumn("ctSerial", slot)), ct[slot].ctSerial);
            fromQString(row.value(slotColumn("ctModificationNum", slot)), ct[slot].modificationNum);
        }
        fromQString(row.value(slotColumn("vtKey", slot)), vt[slot].recordKey);
        if (vt[slot].recordKey != 0) {
            fromQString(row.value(slotColumn("vtSerial", slot)), vt[slot].vtSerial);
            fromQString(row.value(slotColumn("vtModificationNum", slot)), vt[slot].modificationNum);
        }
    }
}

QJsonObject MeterStation::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

KeyValues MeterStation::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, plainFields);
    row.insert(QStringLiteral("siteKey"), toQString(site.recordKey));
    row.insert(QStringLiteral("siteName"), toQString(site.siteName));
    row.insert(QStringLiteral("siteModificationNum"), toQString(site.modificationNum));
    row.insert(QStringLiteral("meterKey"), toQString(meter.recordKey));
    row.insert(QStringLiteral("meterSerial"), toQString(meter.meterSerial));
    row.insert(QStringLiteral("meterModificationNum"), toQString(meter.modificationNum));
    for (int slot = 0; slot < 3; ++slot) {
        row.insert(slotColumn("ctKey", slot), toQString(ct[slot].recordKey));
        // Slot A always names its CT, even one without a key.
        if (slot == 0 || ct[slot].recordKey != 0) {
            row.insert(slotColumn("ctSerial", slot), toQString(ct[slot].ctSerial));
            row.insert(slotColumn("ctModificationNum", slot), toQString(ct[slot].modificationNum));
        }
        row.insert(slotColumn("vtKey", slot), toQString(vt[slot].recordKey));
        if (vt[slot].recordKey != 0) {
            row.insert(slotColumn("vtSerial", slot), toQString(vt[slot].vtSerial));
            row.insert(slotColumn("vtModificationNum", slot), toQString(vt[slot].modificationNum));
        }
    }
    return row;
}

ErrorCodeString MeterStation::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && meterStationId.isEmpty())
        return invalidEntry(QStringLiteral("Meter Site ID cannot be blank!"));
    if (stationService.isEmpty())
        return invalidEntry(QStringLiteral("Blank service!"));
    if (!Service::all3PhaseServiceNames.contains(stationService))
        return invalidEntry(QStringLiteral("Unknown service '") + stationService + QStringLiteral("'!"));
    if (ErrorCodeString result = site.isValid(checkRecordKey); result.errorCode != ERR_NONE)
        return result;
    if (ErrorCodeString result = meter.isValid(checkRecordKey); result.errorCode != ERR_NONE)
        return result;
    if (!MeterRules::isTransformerRated(meter.meterForm))
        return invalidEntry(QStringLiteral("Invalid Meter - Unknown meter form!"));

    const Service service(stationService);
    // CT slot A always; B and C, and every VT slot, only where the service uses their channel.
    for (int slot = 0; slot < 3; ++slot) {
        if (slot != 0 && !usesChannel(service, firstCurrentChannel + slot))
            continue;
        if (ErrorCodeString result = ct[slot].isValid(checkRecordKey); result.errorCode != ERR_NONE)
            return result;
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (!usesChannel(service, slot) || vt[slot].vtSerial.isEmpty())
            continue;
        if (ErrorCodeString result = vt[slot].isValid(checkRecordKey); result.errorCode != ERR_NONE)
            return result;
    }
    if (!MeterRules::formInfo(meter.meterForm).services().contains(service))
        return invalidEntry(QStringLiteral("Form '") + QString::number(meter.meterForm)
                            + QStringLiteral("' cannot run service '") + stationService + QStringLiteral("'!"));
    return ErrorCodeString();
}

bool MeterStation::hasMajorChangeWith(const MeterStation& other) const
{
    if (stationService != other.stationService || meter.hasMajorChangeWith(other.meter))
        return true;
    for (int slot = 0; slot < 3; ++slot) {
        if (ct[slot].hasMajorChangeWith(other.ct[slot]))
            return true;
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (vt[slot].hasMajorChangeWith(other.vt[slot]))
            return true;
    }
    return false;
}

double MeterStation::getCtsMaxTestBurden() const
{
    const Service service(stationService);
    if (service == Service())
        return 0;
    double largest = 0;
    for (int slot = 0; slot < 3; ++slot) {
        if (!usesChannel(service, firstCurrentChannel + slot))
            continue;
        const double burden = ct[slot].getCtRatio(ct[slot].ctDefaultRatioIndex).maxTestBurden;
        if (burden > largest)
            largest = burden;
    }
    return largest;
}

bool MeterStation::operator==(const MeterStation& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, jsonFields);
}
