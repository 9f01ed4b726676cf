/*
 * Describes the whole V2G message tree once, as map overloads that walk it from DinExiDocument
 * through V2G_Message, Header and Body down to single values. fromJson runs the walk with a side
 * that fills the document, toJson with one that writes JSON. Smaller types have their own map,
 * messages are laid out inline in the body's map, and physical, evStatus and evseStatus wrap types
 * that recur. The literal lists tie enumerator numbers to strings by position. An _isUsed pointer
 * marks a field as optional; without one the read side writes the key every time, except for an
 * empty array.
 */
#pragma once

// The DIN document's fields under the vectors' JSON keys.
#include "ExiJsonSides.h"
#include "drivers/exi/DinDocument.h"

namespace DinJson {

// Position is the enumerator's number in both directions: FAILED has index 4, so the string fills
// in 4 and a 4 reads back as FAILED. Inserting or dropping an entry shifts the codes after it. The
// strings must equal the vectors' spelling exactly, letter case included.
inline const QStringList responseCodes = {
    "OK", "OK_NewSessionEstablished", "OK_OldSessionJoined", "OK_CertificateExpiresSoon", "FAILED",
    "FAILED_SequenceError", "FAILED_ServiceIDInvalid", "FAILED_UnknownSession", "FAILED_ServiceSelectionInvalid",
    "FAILED_PaymentSelectionInvalid", "FAILED_CertificateExpired", "FAILED_SignatureError",
    "FAILED_NoCertificateAvailable", "FAILED_CertChainError", "FAILED_ChallengeInvalid", "FAILED_ContractCanceled",
    "FAILED_WrongChargeParameter", "FAILED_PowerDeliveryNotApplied", "FAILED_TariffSelectionInvalid",
    "FAILED_ChargingProfileInvalid", "FAILED_EVSEPresentVoltageToLow", "FAILED_MeteringSignatureNotValid",
    "FAILED_WrongEnergyTransferType"};
// Indexes run from 0 for h to 9 for Wh, so A is 3 and V is 5.
inline const QStringList units = {"h", "m", "s", "A", "Ah", "V", "VA", "W", "W/s", "Wh"};
inline const QStringList processing = {"Finished", "Ongoing"};
// Index 0 is Invalid, so a status that is present with value 0 differs from one that is absent;
// the _isUsed flag tells them apart.
inline const QStringList isolation = {"Invalid", "Valid", "Warning", "Fault"};
// The digit in a reserved name is not its index: Reserved_8 sits at index 7 and Reserved_C at 11.
inline const QStringList evseStatusCodes = {
    "EVSE_NotReady", "EVSE_Ready", "EVSE_Shutdown", "EVSE_UtilityInterruptEvent", "EVSE_IsolationMonitoringActive",
    "EVSE_EmergencyShutdown", "EVSE_Malfunction", "Reserved_8", "Reserved_9", "Reserved_A", "Reserved_B", "Reserved_C"};
// The reserved entries hold places 7 to 9, which keeps FAILED_ChargingSystemIncompatibility at 10
// and NoData at 11. Leaving them out would move both.
inline const QStringList evErrorCodes = {
    "NO_ERROR", "FAILED_RESSTemperatureInhibit", "FAILED_EVShiftPosition", "FAILED_ChargerConnectorLockFault",
    "FAILED_EVRESSMalfunction", "FAILED_ChargingCurrentdifferential", "FAILED_ChargingVoltageOutOfRange",
    "Reserved_A", "Reserved_B", "Reserved_C", "FAILED_ChargingSystemIncompatibility", "NoData"};
inline const QStringList notifications = {"None", "StopCharging", "ReNegotiation"};
inline const QStringList paymentOptions = {"Contract", "ExternalPayment"};
inline const QStringList serviceCategories = {"EVCharging", "Internet", "ContractCertificate", "OtherCustom"};
// Used for EVRequestedEnergyTransferType. Indexes 0 to 4 match supportedTransfers, but 5 is
// DC_unique here and DC_dual there, so the two lists can't stand in for each other.
inline const QStringList requestedTransfers = {"AC_single_phase_core", "AC_three_phase_core", "DC_core",
                                               "DC_extended", "DC_combo_core", "DC_unique"};
// Used for the charge service's EnergyTransferType, which has values up to index 9 where the
// requested list ends at 5.
inline const QStringList supportedTransfers = {
    "AC_single_phase_core", "AC_three_phase_core", "DC_core", "DC_extended", "DC_combo_core", "DC_dual",
    "AC_core1p_DC_extended", "AC_single_DC_core", "AC_single_phase_three_phase_core_DC_extended",
    "AC_core3p_DC_extended"};
// The strings are looked up letter by letter, so an entry has to stay spelled as the vectors spell
// it.
inline const QStringList faultCodes = {"ParsingError", "NoTLSRootCertificatAvailable", "UnknownError"};
// The lookup is case-sensitive: the first entry starts with a small letter, the other two with a
// capital.
inline const QStringList costKinds = {"relativePricePercentage", "RenewableGenerationPercentage", "CarbonDioxideEmission"};


// Multiplier and Value travel as two separate numbers and neither is applied to the other here.
// Multiplier -1 with Value 4000 therefore doesn't compare equal to Multiplier 0 with Value 400,
// even if a reader takes both for the same quantity.
template <typename J> void map(J& j, DinPhysicalValueType& v)
{
    j.number("Multiplier", v.Multiplier);
    j.enumeration("Unit", v.Unit, units, &v.Unit_isUsed);
    j.number("Value", v.Value);
}

template <typename J> void map(J& j, DinNotificationType& v)
{
    j.enumeration("FaultCode", v.FaultCode, faultCodes);
    j.string("FaultMsg", v.FaultMsg, &v.FaultMsg_isUsed);
}

template <typename J> void map(J& j, DinMessageHeaderType& v)
{
    // Bytes as a hex string, two digits each. The read side writes lowercase, so a vector with
    // uppercase digits would fill correctly but not compare equal afterwards.
    j.hex("SessionID", v.SessionID);
    // The generic lambda resolves to the DinNotificationType overload. That overload stands above
    // because a name used inside a template finds earlier declarations, plus those in the
    // namespaces of its argument types; keep nested types ahead of their users.
    j.object("Notification", v.Notification, [](auto& s, auto& x) { map(s, x); }, &v.Notification_isUsed);
}

template <typename J> void map(J& j, DinDC_EVStatusType& v)
{
    j.boolean("EVReady", v.EVReady);
    // The two conditioning flags are optional booleans with three states: true, false and absent.
    // A false that is present is still written to the JSON.
    j.boolean("EVCabinConditioning", v.EVCabinConditioning, &v.EVCabinConditioning_isUsed);
    j.boolean("EVRESSConditioning", v.EVRESSConditioning, &v.EVRESSConditioning_isUsed);
    j.enumeration("EVErrorCode", v.EVErrorCode, evErrorCodes);
    j.number("EVRESSSOC", v.EVRESSSOC);
}

template <typename J> void map(J& j, DinDC_EVSEStatusType& v)
{
    // The only optional field of this status; the other three are written every time.
    j.enumeration("EVSEIsolationStatus", v.EVSEIsolationStatus, isolation, &v.EVSEIsolationStatus_isUsed);
    j.enumeration("EVSEStatusCode", v.EVSEStatusCode, evseStatusCodes);
    j.number("NotificationMaxDelay", v.NotificationMaxDelay);
    j.enumeration("EVSENotification", v.EVSENotification, notifications);
}

// Nests a physical value under the given key. The default nullptr makes it required; an optional
// one passes its _isUsed flag, and on the read side a cleared flag drops the whole object, not
// just its numbers.
template <typename J> void physical(J& j, const char* key, DinPhysicalValueType& v, bool* isUsed = nullptr)
{
    j.object(key, v, [](auto& s, DinPhysicalValueType& x) { map(s, x); }, isUsed);
}

// The key is fixed, since the vehicle status has the same name in each message that carries it. No
// flag is taken, so the status counts as required wherever this is called.
template <typename J> void evStatus(J& j, DinDC_EVStatusType& v)
{
    j.object("DC_EVStatus", v, [](auto& s, DinDC_EVStatusType& x) { map(s, x); });
}

// Counterpart of evStatus for the charger's status, also with a fixed key and no flag.
template <typename J> void evseStatus(J& j, DinDC_EVSEStatusType& v)
{
    j.object("DC_EVSEStatus", v, [](auto& s, DinDC_EVSEStatusType& x) { map(s, x); });
}

template <typename J> void map(J& j, DinServiceTagType& v)
{
    j.number("ServiceID", v.ServiceID);
    j.string("ServiceName", v.ServiceName, &v.ServiceName_isUsed);
    // Required here, while ServiceDiscoveryReq takes the same enumeration and literal list as an
    // optional filter field with its own flag.
    j.enumeration("ServiceCategory", v.ServiceCategory, serviceCategories);
    j.string("ServiceScope", v.ServiceScope, &v.ServiceScope_isUsed);
}

// Nests the tag under its own key and keeps FreeService beside it, not inside it.
template <typename J> void map(J& j, DinServiceType& v)
{
    j.object("ServiceTag", v.ServiceTag, [](auto& s, DinServiceTagType& x) { map(s, x); });
    j.boolean("FreeService", v.FreeService);
}

template <typename J> void map(J& j, DinSelectedServiceType& v)
{
    j.number("ServiceID", v.ServiceID);
    // Left out of the JSON when unused, so a missing ID stays distinct from an ID of 0.
    j.number("ParameterSetID", v.ParameterSetID, &v.ParameterSetID_isUsed);
}

template <typename J> void map(J& j, DinRelativeTimeIntervalType& v)
{
    j.number("start", v.start);
    // An interval may have a start alone; duration then has its flag cleared and no key is
    // written.
    j.number("duration", v.duration, &v.duration_isUsed);
}

template <typename J> void map(J& j, DinPMaxScheduleEntryType& v)
{
    // The interval is a nested object, so an entry has the form {"RelativeTimeInterval": {"start":
    // 0}, "PMax": 50}.
    j.object("RelativeTimeInterval", v.RelativeTimeInterval, [](auto& s, DinRelativeTimeIntervalType& x) { map(s, x); });
    j.number("PMax", v.PMax);
}

template <typename J> void map(J& j, DinCostType& v)
{
    j.enumeration("costKind", v.costKind, costKinds);
    j.number("amount", v.amount);
    // As with physical values, the multiplier is carried beside amount and not applied. An absent
    // one stays absent instead of becoming 0.
    j.number("amountMultiplier", v.amountMultiplier, &v.amountMultiplier_isUsed);
}

template <typename J> void map(J& j, DinConsumptionCostType& v)
{
    j.number("startValue", v.startValue);
    // Arrays have no _isUsed flag: the length alone says whether the list is there. On filling,
    // entries beyond the array's capacity are dropped.
    j.array("Cost", v.Cost, [](auto& s, DinCostType& x) { map(s, x); });
}

template <typename J> void map(J& j, DinSalesTariffEntryType& v)
{
    j.object("RelativeTimeInterval", v.RelativeTimeInterval, [](auto& s, DinRelativeTimeIntervalType& x) { map(s, x); });
    j.number("EPriceLevel", v.EPriceLevel);
    // Optional by length: with no costs the key is left out on reading, and a vector without the
    // key fills a length of 0.
    j.array("ConsumptionCost", v.ConsumptionCost, [](auto& s, DinConsumptionCostType& x) { map(s, x); });
}

template <typename J> void map(J& j, DinSalesTariffType& v)
{
    // Required here, whereas ContractAuthenticationReq has an Id with a flag.
    j.string("Id", v.Id);
    j.number("SalesTariffID", v.SalesTariffID);
    j.string("SalesTariffDescription", v.SalesTariffDescription, &v.SalesTariffDescription_isUsed);
    j.number("NumEPriceLevels", v.NumEPriceLevels);
    // Descends three levels from here: each entry maps its ConsumptionCost list, and each of those
    // its Cost list. The capacity limit applies to each list on its own.
    j.array("SalesTariffEntry", v.SalesTariffEntry, [](auto& s, DinSalesTariffEntryType& x) { map(s, x); });
}

template <typename J> void map(J& j, DinSAScheduleTupleType& v)
{
    j.number("SAScheduleTupleID", v.SAScheduleTupleID);
    // DinPMaxScheduleType has no map overload of its own, so its two fields are named inline. The
    // inner lambda receives a new side for each entry, and must use that one: writing through s
    // would put the entry's keys on the schedule.
    j.object("PMaxSchedule", v.PMaxSchedule, [](auto& s, DinPMaxScheduleType& x) {
        s.number("PMaxScheduleID", x.PMaxScheduleID);
        s.array("PMaxScheduleEntry", x.PMaxScheduleEntry, [](auto& e, DinPMaxScheduleEntryType& y) { map(e, y); });
    });
    // The tariff is optional per tuple, so one tuple of a list can have it while the next has
    // none.
    j.object("SalesTariff", v.SalesTariff, [](auto& s, DinSalesTariffType& x) { map(s, x); }, &v.SalesTariff_isUsed);
}

template <typename J> void map(J& j, DinProfileEntryType& v)
{
    j.number("ChargingProfileEntryStart", v.ChargingProfileEntryStart);
    j.number("ChargingProfileEntryMaxPower", v.ChargingProfileEntryMaxPower);
}

// Gives each message its own key and _isUsed flag. Filling visits every key, so an absent message
// gets its flag cleared and its contents are left alone; reading writes just the messages whose
// flag is set. The flags are independent, and this function doesn't enforce that exactly one is
// set. A new message needs its lambda and its flag here, or it would be missing from the JSON in
// both directions.
template <typename J> void map(J& j, DinBodyType& v)
{
    j.object("SessionSetupReq", v.SessionSetupReq, [](auto& s, DinSessionSetupReqType& x) { s.hex("EVCCID", x.EVCCID); },
             &v.SessionSetupReq_isUsed);
    j.object("SessionSetupRes", v.SessionSetupRes, [](auto& s, DinSessionSetupResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        s.hex("EVSEID", x.EVSEID);
        // Optional number that passes through a double in JSON, which holds whole numbers exactly
        // up to 2^53.
        s.number("DateTimeNow", x.DateTimeNow, &x.DateTimeNow_isUsed);
    }, &v.SessionSetupRes_isUsed);
    j.object("ServiceDiscoveryReq", v.ServiceDiscoveryReq, [](auto& s, DinServiceDiscoveryReqType& x) {
        s.string("ServiceScope", x.ServiceScope, &x.ServiceScope_isUsed);
        // With both fields absent the request reads back as an empty object, which still marks the
        // message as present.
        s.enumeration("ServiceCategory", x.ServiceCategory, serviceCategories, &x.ServiceCategory_isUsed);
    }, &v.ServiceDiscoveryReq_isUsed);
    j.object("ServiceDiscoveryRes", v.ServiceDiscoveryRes, [](auto& s, DinServiceDiscoveryResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        s.object("PaymentOptions", x.PaymentOptions, [](auto& o, DinPaymentOptionsType& y) {
            // The list holds bare enumerators, so its JSON is an array of strings such as
            // ["Contract", "ExternalPayment"], not of objects. Unlike array, it is written even
            // when empty.
            o.enumerationArray("PaymentOption", y.PaymentOption, paymentOptions);
        });
        // Repeats the two fields of DinServiceType and adds the transfer type. It is a separate
        // C++ type, so the DinServiceType overload can't be reused, only the one for the tag.
        s.object("ChargeService", x.ChargeService, [](auto& o, DinServiceChargeType& y) {
            o.object("ServiceTag", y.ServiceTag, [](auto& t, DinServiceTagType& z) { map(t, z); });
            o.boolean("FreeService", y.FreeService);
            o.enumeration("EnergyTransferType", y.EnergyTransferType, supportedTransfers);
        });
        // The flag belongs to the list object, not to its entries: a used ServiceList without
        // services reads back as {}, an unused one has no key.
        s.object("ServiceList", x.ServiceList, [](auto& o, DinServiceTagListType& y) {
            o.array("Service", y.Service, [](auto& t, DinServiceType& z) { map(t, z); });
        }, &x.ServiceList_isUsed);
    }, &v.ServiceDiscoveryRes_isUsed);
    j.object("ServicePaymentSelectionReq", v.ServicePaymentSelectionReq, [](auto& s, DinServicePaymentSelectionReqType& x) {
        s.enumeration("SelectedPaymentOption", x.SelectedPaymentOption, paymentOptions);
        // Required object around an optional-by-length array: with no selected services it reads
        // back as {}.
        s.object("SelectedServiceList", x.SelectedServiceList, [](auto& o, DinSelectedServiceListType& y) {
            o.array("SelectedService", y.SelectedService, [](auto& t, DinSelectedServiceType& z) { map(t, z); });
        });
    }, &v.ServicePaymentSelectionReq_isUsed);
    j.object("ServicePaymentSelectionRes", v.ServicePaymentSelectionRes, [](auto& s, DinServicePaymentSelectionResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
    }, &v.ServicePaymentSelectionRes_isUsed);
    j.object("ContractAuthenticationReq", v.ContractAuthenticationReq, [](auto& s, DinContractAuthenticationReqType& x) {
        // The two strings have separate flags, so either can be present without the other.
        s.string("Id", x.Id, &x.Id_isUsed);
        s.string("GenChallenge", x.GenChallenge, &x.GenChallenge_isUsed);
    }, &v.ContractAuthenticationReq_isUsed);
    j.object("ContractAuthenticationRes", v.ContractAuthenticationRes, [](auto& s, DinContractAuthenticationResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        // Index 0 is Finished and 1 is Ongoing; the same list serves the three responses that
        // report EVSEProcessing.
        s.enumeration("EVSEProcessing", x.EVSEProcessing, processing);
    }, &v.ContractAuthenticationRes_isUsed);
    j.object("ChargeParameterDiscoveryReq", v.ChargeParameterDiscoveryReq, [](auto& s, DinChargeParameterDiscoveryReqType& x) {
        // Takes requestedTransfers, not supportedTransfers: at index 5 the wrong list would turn
        // DC_unique into DC_dual.
        s.enumeration("EVRequestedEnergyTransferType", x.EVRequestedEnergyTransferType, requestedTransfers);
        // No flag is passed, so the read side writes this object with each request and a vector
        // has to contain it to compare equal.
        s.object("DC_EVChargeParameter", x.DC_EVChargeParameter, [](auto& o, DinDC_EVChargeParameterType& y) {
            evStatus(o, y.DC_EVStatus);
            physical(o, "EVMaximumCurrentLimit", y.EVMaximumCurrentLimit);
            // The power limit is optional while the current and voltage limits around it are
            // required. The flag must be the one belonging to the same field, since a neighbour's
            // flag would hide or show the wrong value.
            physical(o, "EVMaximumPowerLimit", y.EVMaximumPowerLimit, &y.EVMaximumPowerLimit_isUsed);
            physical(o, "EVMaximumVoltageLimit", y.EVMaximumVoltageLimit);
            physical(o, "EVEnergyCapacity", y.EVEnergyCapacity, &y.EVEnergyCapacity_isUsed);
            physical(o, "EVEnergyRequest", y.EVEnergyRequest, &y.EVEnergyRequest_isUsed);
            o.number("FullSOC", y.FullSOC, &y.FullSOC_isUsed);
            o.number("BulkSOC", y.BulkSOC, &y.BulkSOC_isUsed);
        });
    }, &v.ChargeParameterDiscoveryReq_isUsed);
    j.object("ChargeParameterDiscoveryRes", v.ChargeParameterDiscoveryRes, [](auto& s, DinChargeParameterDiscoveryResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        s.enumeration("EVSEProcessing", x.EVSEProcessing, processing);
        // The list object is written even without tuples, as "SAScheduleList": {}, because it has
        // no flag and array leaves out its empty list. A vector for such a response needs that
        // empty object.
        s.object("SAScheduleList", x.SAScheduleList, [](auto& o, DinSAScheduleListType& y) {
            o.array("SAScheduleTuple", y.SAScheduleTuple, [](auto& t, DinSAScheduleTupleType& z) { map(t, z); });
        });
        s.object("DC_EVSEChargeParameter", x.DC_EVSEChargeParameter, [](auto& o, DinDC_EVSEChargeParameterType& y) {
            evseStatus(o, y.DC_EVSEStatus);
            physical(o, "EVSEMaximumCurrentLimit", y.EVSEMaximumCurrentLimit);
            physical(o, "EVSEMaximumPowerLimit", y.EVSEMaximumPowerLimit, &y.EVSEMaximumPowerLimit_isUsed);
            physical(o, "EVSEMaximumVoltageLimit", y.EVSEMaximumVoltageLimit);
            physical(o, "EVSEMinimumCurrentLimit", y.EVSEMinimumCurrentLimit);
            physical(o, "EVSEMinimumVoltageLimit", y.EVSEMinimumVoltageLimit);
            // One of three optional limits in this object, with the maximum power and the energy
            // to be delivered; the rest are written every time.
            physical(o, "EVSECurrentRegulationTolerance", y.EVSECurrentRegulationTolerance, &y.EVSECurrentRegulationTolerance_isUsed);
            physical(o, "EVSEPeakCurrentRipple", y.EVSEPeakCurrentRipple);
            physical(o, "EVSEEnergyToBeDelivered", y.EVSEEnergyToBeDelivered, &y.EVSEEnergyToBeDelivered_isUsed);
        });
    }, &v.ChargeParameterDiscoveryRes_isUsed);
    // The status is the message's whole content, so the JSON nests as CableCheckReq, then
    // DC_EVStatus, then the status fields.
    j.object("CableCheckReq", v.CableCheckReq, [](auto& s, DinCableCheckReqType& x) { evStatus(s, x.DC_EVStatus); },
             &v.CableCheckReq_isUsed);
    j.object("CableCheckRes", v.CableCheckRes, [](auto& s, DinCableCheckResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        evseStatus(s, x.DC_EVSEStatus);
        s.enumeration("EVSEProcessing", x.EVSEProcessing, processing);
    }, &v.CableCheckRes_isUsed);
    j.object("PreChargeReq", v.PreChargeReq, [](auto& s, DinPreChargeReqType& x) {
        evStatus(s, x.DC_EVStatus);
        physical(s, "EVTargetVoltage", x.EVTargetVoltage);
        physical(s, "EVTargetCurrent", x.EVTargetCurrent);
    }, &v.PreChargeReq_isUsed);
    j.object("PreChargeRes", v.PreChargeRes, [](auto& s, DinPreChargeResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        evseStatus(s, x.DC_EVSEStatus);
        physical(s, "EVSEPresentVoltage", x.EVSEPresentVoltage);
    }, &v.PreChargeRes_isUsed);
    j.object("PowerDeliveryReq", v.PowerDeliveryReq, [](auto& s, DinPowerDeliveryReqType& x) {
        s.boolean("ReadyToChargeState", x.ReadyToChargeState);
        // Two independent optional parts follow: the profile and the DC parameters each have their
        // own flag, and a request with neither carries ReadyToChargeState alone.
        s.object("ChargingProfile", x.ChargingProfile, [](auto& o, DinChargingProfileType& y) {
            o.number("SAScheduleTupleID", y.SAScheduleTupleID);
            o.array("ProfileEntry", y.ProfileEntry, [](auto& t, DinProfileEntryType& z) { map(t, z); });
        }, &x.ChargingProfile_isUsed);
        s.object("DC_EVPowerDeliveryParameter", x.DC_EVPowerDeliveryParameter, [](auto& o, DinDC_EVPowerDeliveryParameterType& y) {
            evStatus(o, y.DC_EVStatus);
            // Optional, while ChargingComplete below is required; CurrentDemandReq treats the same
            // pair alike.
            o.boolean("BulkChargingComplete", y.BulkChargingComplete, &y.BulkChargingComplete_isUsed);
            o.boolean("ChargingComplete", y.ChargingComplete);
        }, &x.DC_EVPowerDeliveryParameter_isUsed);
    }, &v.PowerDeliveryReq_isUsed);
    j.object("PowerDeliveryRes", v.PowerDeliveryRes, [](auto& s, DinPowerDeliveryResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        evseStatus(s, x.DC_EVSEStatus);
    }, &v.PowerDeliveryRes_isUsed);
    // The order of these calls doesn't show in the JSON, since QJsonObject compares by key, not by
    // insertion order. What counts is that each field is named once with its own flag.
    j.object("CurrentDemandReq", v.CurrentDemandReq, [](auto& s, DinCurrentDemandReqType& x) {
        evStatus(s, x.DC_EVStatus);
        physical(s, "EVTargetCurrent", x.EVTargetCurrent);
        physical(s, "EVMaximumVoltageLimit", x.EVMaximumVoltageLimit, &x.EVMaximumVoltageLimit_isUsed);
        physical(s, "EVMaximumCurrentLimit", x.EVMaximumCurrentLimit, &x.EVMaximumCurrentLimit_isUsed);
        physical(s, "EVMaximumPowerLimit", x.EVMaximumPowerLimit, &x.EVMaximumPowerLimit_isUsed);
        s.boolean("BulkChargingComplete", x.BulkChargingComplete, &x.BulkChargingComplete_isUsed);
        s.boolean("ChargingComplete", x.ChargingComplete);
        // The remaining times are physical values too, so they nest Multiplier, Unit and Value
        // instead of being plain numbers.
        physical(s, "RemainingTimeToFullSoC", x.RemainingTimeToFullSoC, &x.RemainingTimeToFullSoC_isUsed);
        physical(s, "RemainingTimeToBulkSoC", x.RemainingTimeToBulkSoC, &x.RemainingTimeToBulkSoC_isUsed);
        physical(s, "EVTargetVoltage", x.EVTargetVoltage);
    }, &v.CurrentDemandReq_isUsed);
    j.object("CurrentDemandRes", v.CurrentDemandRes, [](auto& s, DinCurrentDemandResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        evseStatus(s, x.DC_EVSEStatus);
        physical(s, "EVSEPresentVoltage", x.EVSEPresentVoltage);
        physical(s, "EVSEPresentCurrent", x.EVSEPresentCurrent);
        s.boolean("EVSECurrentLimitAchieved", x.EVSECurrentLimitAchieved);
        s.boolean("EVSEVoltageLimitAchieved", x.EVSEVoltageLimitAchieved);
        s.boolean("EVSEPowerLimitAchieved", x.EVSEPowerLimitAchieved);
        // The three maximum limits are optional here; in ChargeParameterDiscoveryRes only the
        // power limit is.
        physical(s, "EVSEMaximumVoltageLimit", x.EVSEMaximumVoltageLimit, &x.EVSEMaximumVoltageLimit_isUsed);
        physical(s, "EVSEMaximumCurrentLimit", x.EVSEMaximumCurrentLimit, &x.EVSEMaximumCurrentLimit_isUsed);
        physical(s, "EVSEMaximumPowerLimit", x.EVSEMaximumPowerLimit, &x.EVSEMaximumPowerLimit_isUsed);
    }, &v.CurrentDemandRes_isUsed);
    j.object("WeldingDetectionReq", v.WeldingDetectionReq, [](auto& s, DinWeldingDetectionReqType& x) { evStatus(s, x.DC_EVStatus); },
             &v.WeldingDetectionReq_isUsed);
    j.object("WeldingDetectionRes", v.WeldingDetectionRes, [](auto& s, DinWeldingDetectionResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
        evseStatus(s, x.DC_EVSEStatus);
        physical(s, "EVSEPresentVoltage", x.EVSEPresentVoltage);
    }, &v.WeldingDetectionRes_isUsed);
    // A message without fields: its presence is all there is to carry. A set flag reads back as
    // "SessionStopReq": {} and that empty object sets the flag again on filling, so the empty
    // lambda is needed.
    j.object("SessionStopReq", v.SessionStopReq, [](auto&, DinSessionStopReqType&) {}, &v.SessionStopReq_isUsed);
    j.object("SessionStopRes", v.SessionStopRes, [](auto& s, DinSessionStopResType& x) {
        s.enumeration("ResponseCode", x.ResponseCode, responseCodes);
    }, &v.SessionStopRes_isUsed);
}

template <typename J> void map(J& j, DinExiDocument& v)
{
    // The root is optional like any message, so an empty JSON object gives a document with
    // V2G_Message_isUsed cleared, and such a document reads back as an empty object.
    j.object("V2G_Message", v.V2G_Message, [](auto& s, DinV2G_MessageType& x) {
        // Header and Body have no flag and are written whenever the message is, even if no body
        // message is set.
        s.object("Header", x.Header, [](auto& o, DinMessageHeaderType& y) { map(o, y); });
        s.object("Body", x.Body, [](auto& o, DinBodyType& y) { map(o, y); });
    }, &v.V2G_Message_isUsed);
}

// Starts from a new document, so nothing carries over between vectors. The generic lambda picks
// the DinExiDocument overload above.
inline DinExiDocument fromJson(const QJsonObject& fields)
{
    return ExiJson::fill<DinExiDocument>(fields, [](auto& side, auto& document) { map(side, document); });
}

// Inverse of fromJson for fields that fit the document: capacities, unknown literals and keys not
// named in a map are where a round trip can differ.
inline QJsonObject toJson(const DinExiDocument& document)
{
    return ExiJson::read(document, [](auto& side, auto& value) { map(side, value); });
}

}
