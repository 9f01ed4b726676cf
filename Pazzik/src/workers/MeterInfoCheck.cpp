/*
 * Vets a list of meters for a unit and hands back the list to put in the sockets. apply runs
 * unitError once for the whole list, then meterError per meter, which also fetches the database
 * record with the same serial. Those fetched records drive the two later loops, saving and
 * replacing, so the check loop has to finish first. apply does not call resolveService: a caller
 * that may hold an empty service name resolves it beforehand, or unitError answers "Unknown
 * service".
 */
#include "workers/MeterInfoCheck.h"

#include "Common/database/stations/StationStore.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QCoreApplication>

using S = PazzikStatus;

namespace {
// The lookup uses the "PazzikCore" context, so translations must be filed under that name; Qt
// returns the source text when it finds none.
QString meterText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

bool singlePhaseSynth(PazzikConfig::PZ_SYNTHESIZER_TYPES type)
{
    return type == PazzikConfig::SinglePhaseUnit || type == PazzikConfig::SeriesParallelUnit;
}

// Exact comparison without tolerance. Kh and Kt are left out here, so meters side by side may
// differ in them; meterError compares those two separately against the stored record.
bool sameNameplate(const Meter& a, const Meter& b)
{
    return a.meterForm == b.meterForm && a.meterVoltage == b.meterVoltage && a.meterClass == b.meterClass
           && a.meterTA == b.meterTA;
}

// An index past the end counts as an empty socket, so a status list shorter than the meter list
// leads to a refusal instead of an out-of-range read.
MeterConnStatus socketState(const QVector<MeterConnStatus>& sockets, int socket)
{
    return socket < sockets.size() ? sockets.at(socket) : MTR_DISCONNECTED;
}

// Identical meters are not an older edit whatever their dates, and neither is a different meter
// with an equal date.
bool isOlderEdit(const Meter& meter, const Meter& stored)
{
    return !(meter == stored) && meter.insertedDateTime < stored.insertedDateTime;
}
}

QString MeterInfoCheck::resolveService(const QVector<Meter>& meters, const QString& service,
                                       PazzikConfig::PZ_SYNTHESIZER_TYPES synthType)
{
    if (!service.isEmpty() && service != QLatin1String("Universal"))
        return service;
    // An empty list falls back on the form of a default Meter, so first() is not called on it.
    const MeterFormInfo form(quint8(meters.isEmpty() ? Meter().meterForm : meters.first().meterForm));
    if (singlePhaseSynth(synthType))
        return form.spService().serviceName();
    // A form without services gives an empty name, which unitError later refuses as an unknown
    // service.
    return form.services().isEmpty() ? QString() : form.services().first().serviceName();
}

// Checks what concerns the unit and the list as a whole; the first failure wins, so the order
// decides which message is shown. Zero expected sockets marks a socketless unit, whose list is a
// single meter that carries the form but no serial or record key.
ErrorCodeString MeterInfoCheck::unitError(const QVector<Meter>& meters, const QString& service, const Unit& unit)
{
    const auto fail = [](ERROR_CODES code, const char* text) { return ErrorCodeString(code, meterText(text)); };
    const bool sockets = unit.numExpectedSockets != 0;
    // The default stands in for an empty list until the two size checks have run; after them the
    // list has at least one meter.
    const Meter first = meters.isEmpty() ? Meter() : meters.first();
    if (unit.model == QLatin1String("Ludran3"))
        return fail(ERR_INTERNAL, "Ludran3 cannot set meter info");
    if (unit.mode == S::PZ_MODE_SEQUENCE || unit.mode == S::PZ_MODE_EXT_CALIBRATION
        || unit.mode == S::PZ_MODE_WFG_CALIBRATION)
        return fail(ERR_BUSY, "Device is busy! Cannot set meter information while test is in progress");
    if (sockets && meters.size() != unit.numExpectedSockets)
        return fail(ERR_INTERNAL, "Meter list should be of the same size to the number of sockets");
    // Outside idle the form must equal the unit's present one, while other meter data may still
    // change, for example in drive mode.
    if (sockets && unit.mode != S::PZ_MODE_IDLE && first.meterForm != unit.meterForm)
        return fail(ERR_BUSY, "Cannot change meter form while socket is hot");
    if (!sockets && meters.size() != 1)
        return fail(ERR_BAD_DATA, "Need at least one meter to determine meter form");
    if (!sockets && (!first.meterSerial.isEmpty() || first.recordKey != 0))
        return fail(ERR_BAD_DATA, "Cannot set meter serial of a socketless unit");
    if (service.isEmpty())
        return fail(ERR_BAD_DATA, "Unknown service");
    const Service named(service);
    // A unit without a synthesizer is held to the same rule as a three-phase one. Synthesizer
    // types named in neither this check nor the next are limited by the form check alone.
    if ((unit.synthType == PazzikConfig::ThreePhaseUnit || unit.synthType == PazzikConfig::NoSynthesizer)
        && !named.is3Phase())
        return fail(ERR_BAD_DATA, "Must be a 3 phase service");
    if (singlePhaseSynth(unit.synthType) && !named.isSeriesParallel())
        return fail(ERR_BAD_DATA, "Must be a SP service");
    if (!MeterFormInfo(quint8(first.meterForm)).containsService(named))
        return fail(ERR_BAD_DATA, "Service is not appropriate for the target meter form!");
    return ErrorCodeString();
}

// Checks one meter against the first of the list, its socket and the database. *stored is written
// just when a lookup is made, so for a meter with neither serial nor key the caller's default
// meter stays in place.
ErrorCodeString MeterInfoCheck::meterError(const Meter& meter, const Meter& first, int socket, const Unit& unit,
                                           StationStore& db, Meter* stored)
{
    const auto fail = [](ERROR_CODES code, const char* text) { return ErrorCodeString(code, meterText(text)); };
    const ErrorCodeString invalid = meter.isValid(meter.recordKey != 0);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    if (meter.meterForm == 0)
        return fail(ERR_BAD_DATA, "Invalid meter form");
    if (!unit.applicableMeterForms.contains(quint8(meter.meterForm)))
        return fail(ERR_BAD_DATA, "This device does not support the given meter form");
    if (!sameNameplate(meter, first))
        return fail(ERR_INTERNAL, "Meters should all have the same meter form, voltage, class & test amps");
    // Socket state matters for meters with a serial; one without may be listed for an empty or
    // bypassed socket.
    const bool hasSerial = !meter.meterSerial.isEmpty();
    if (hasSerial && socketState(unit.sockets, socket) == MTR_DISCONNECTED)
        return fail(ERR_CUSTOM_MSG, "Cannot set meter info on empty socket");
    if (hasSerial && socketState(unit.sockets, socket) == MTR_BYPASS)
        return fail(ERR_CUSTOM_MSG, "Cannot set meter info on bypass cover");
    if (!hasSerial && meter.recordKey == 0)
        return ErrorCodeString();
    *stored = db.getMeter(meter.meterSerial);
    // Record key 0 in the answer means that no meter is stored under this serial, so there is
    // nothing to contradict.
    if (stored->recordKey == 0)
        return ErrorCodeString();
    // A meter without a key must agree with the stored record on nameplate, Kh and Kt, because
    // apply will replace it by that record. A meter with a key may differ, being an edit, unless
    // its date is older than the stored one.
    const bool differs = meter.recordKey == 0
                             ? !(sameNameplate(meter, *stored) && meter.meterKh == stored->meterKh
                                 && meter.meterKt == stored->meterKt)
                             : isOlderEdit(meter, *stored);
    if (differs)
        return fail(ERR_BAD_DATA, "This meter does not match the one in the database with the same serial");
    return ErrorCodeString();
}

ErrorCodeString MeterInfoCheck::apply(const QVector<Meter>& meters, const QString& service, const Unit& unit,
                                      StationStore& db, QVector<Meter>* accepted)
{
    ErrorCodeString result = unitError(meters, service, unit);
    if (result.errorCode != ERR_NONE)
        return result;
    const Meter first = meters.isEmpty() ? Meter() : meters.first();
    // One slot per socket and at least one, so that a socketless unit (0 sockets, 1 meter) has a
    // slot too. The resize makes stored[i] valid for every index of the meter list.
    QVector<Meter> stored(std::max<int>(1, unit.numExpectedSockets));
    stored.resize(std::max(stored.size(), meters.size()));
    for (int i = 0; i < meters.size(); ++i) {
        result = meterError(meters.at(i), first, i, unit, db, &stored[i]);
        if (result.errorCode != ERR_NONE)
            return result;
    }
    for (int i = 0; i < meters.size(); ++i) {
        const Meter& meter = meters.at(i);
        if (meter.recordKey == 0)
            continue;
        // A keyed meter is written when the database has none for its serial or when it differs
        // and is strictly newer. An unchanged meter is therefore not written again. A failed save
        // returns before accepted is assigned, so the caller's list keeps its value.
        if (stored.at(i).recordKey == 0 || (!(meter == stored.at(i)) && stored.at(i).insertedDateTime < meter.insertedDateTime)) {
            result = db.saveMeter(meter);
            if (result.errorCode != ERR_NONE)
                return result;
        }
    }
    *accepted = meters;
    for (int i = 0; i < accepted->size(); ++i) {
        Meter& meter = (*accepted)[i];
        // A serial typed without a key picks up the key and the remaining data of the stored
        // record. Keyed meters stay as given, since they may be the newer edit.
        if (meter.recordKey == 0 && !meter.meterSerial.isEmpty() && stored.at(i).recordKey != 0)
            meter = stored.at(i);
    }
    return ErrorCodeString();
}

// Starts from a default Meter and copies the type fields by name, so whatever is not listed, such
// as serial and record key, is dropped. A new field describing the meter type has to be added here
// to survive.
Meter MeterInfoCheck::withoutIdentity(const Meter& meter)
{
    Meter type;
    type.meterForm = meter.meterForm;
    type.meterBase = meter.meterBase;
    type.meterVoltage = meter.meterVoltage;
    type.meterKh = meter.meterKh;
    type.meterKt = meter.meterKt;
    type.meterClass = meter.meterClass;
    type.meterTA = meter.meterTA;
    type.meterAccuracyClass = meter.meterAccuracyClass;
    return type;
}

QVector<Meter> MeterInfoCheck::defaultMeters(quint8 form, const QString& metCalModel, qint32 sockets)
{
    // These models ignore form and sockets: they get one form 16, base S, 240 V, class 480 meter.
    if (metCalModel == QLatin1String("Fexo16") || metCalModel == QLatin1String("Fexo14")
        || metCalModel == QLatin1String("Fexo15")) {
        Meter meter;
        meter.meterForm = 16;
        meter.meterBase = QStringLiteral("S");
        meter.meterVoltage = 240.0;
        meter.meterClass = 480;
        return {meter};
    }
    // At least one meter, so a unit with 0 sockets still has an entry that carries the form.
    return QVector<Meter>(std::max(1, sockets), Meter(form));
}
