/*
 * Names once, in generic lambdas, which JSON key stands for which document field, so filling and
 * reading go by the same table. A lambda takes a side and a struct and calls the side's methods on
 * the fields; control runs from document to body, on to the lambda for a message and down to
 * shared ones such as physicalValue. An optional field passes the address of its _isUsed flag as
 * the last argument, and a required one passes none. The lambdas keep no state, but a shared one
 * must stand above its first use, because the name is looked up where the using lambda is written.
 */
#pragma once

// The test side's mapping between an ISO vector's "fields" JSON and an
// Iso1EXIDocument, for JsonFillSide and JsonReadSide (ExiJsonSides.h). The
// literal lists are the vectors' own index tables, written here apart from
// the codec's enumerations so that a literal out of place in either shows.
#include "ExiJsonSides.h"
#include "drivers/exi/Iso1Document.h"

#include <QStringList>

namespace Iso1Json {

// A literal's place in its list is its number: "OK" is 0, "FAILED" is 4 and
// "FAILED_CertificateRevoked" is 25. "FAILED" is a literal of its own, not just the prefix of
// those after it. Adding or dropping one in the middle shifts the numbers of those behind it, so
// new entries cannot simply be sorted in.
inline const QStringList responseCodes{
    "OK", "OK_NewSessionEstablished", "OK_OldSessionJoined", "OK_CertificateExpiresSoon", "FAILED",
    "FAILED_SequenceError", "FAILED_ServiceIDInvalid", "FAILED_UnknownSession", "FAILED_ServiceSelectionInvalid",
    "FAILED_PaymentSelectionInvalid", "FAILED_CertificateExpired", "FAILED_SignatureError",
    "FAILED_NoCertificateAvailable", "FAILED_CertChainError", "FAILED_ChallengeInvalid", "FAILED_ContractCanceled",
    "FAILED_WrongChargeParameter", "FAILED_PowerDeliveryNotApplied", "FAILED_TariffSelectionInvalid",
    "FAILED_ChargingProfileInvalid", "FAILED_MeteringSignatureNotValid", "FAILED_NoChargeServiceSelected",
    "FAILED_WrongEnergyTransferMode", "FAILED_ContactorError", "FAILED_CertificateNotAllowedAtThisEVSE",
    "FAILED_CertificateRevoked"};
inline const QStringList units{"h", "m", "s", "A", "V", "W", "Wh"};
inline const QStringList processings{"Finished", "Ongoing", "Ongoing_WaitingForCustomerInteraction"};
inline const QStringList isolationLevels{"Invalid", "Valid", "Warning", "Fault", "No_IMD"};
// The reserved names count from one and the places from zero, so "Reserved_8" has the number 7 and
// "Reserved_C" the number 11.
inline const QStringList evseStatusCodes{
    "EVSE_NotReady", "EVSE_Ready", "EVSE_Shutdown", "EVSE_UtilityInterruptEvent", "EVSE_IsolationMonitoringActive",
    "EVSE_EmergencyShutdown", "EVSE_Malfunction", "Reserved_8", "Reserved_9", "Reserved_A", "Reserved_B",
    "Reserved_C"};
// The reserved names stand inside this list, at 7 to 9, and hold the places that bring
// "FAILED_ChargingSystemIncompatibility" to 10 and "NoData" to 11.
inline const QStringList evErrorCodes{
    "NO_ERROR", "FAILED_RESSTemperatureInhibit", "FAILED_EVShiftPosition", "FAILED_ChargerConnectorLockFault",
    "FAILED_EVRESSMalfunction", "FAILED_ChargingCurrentdifferential", "FAILED_ChargingVoltageOutOfRange",
    "Reserved_A", "Reserved_B", "Reserved_C", "FAILED_ChargingSystemIncompatibility", "NoData"};
inline const QStringList notifications{"None", "StopCharging", "ReNegotiation"};
inline const QStringList paymentOptions{"Contract", "ExternalPayment"};
inline const QStringList serviceCategories{"EVCharging", "Internet", "ContractCertificate", "OtherCustom"};
// The AC modes come first, so "DC_core" is 2, "DC_extended" 3 and "DC_unique" 5.
inline const QStringList energyTransferModes{"AC_single_phase_core", "AC_three_phase_core", "DC_core",
                                             "DC_extended", "DC_combo_core", "DC_unique"};
inline const QStringList chargeProgresses{"Start", "Stop", "Renegotiate"};
inline const QStringList chargingSessions{"Terminate", "Pause"};

// The value is Value times ten to the power of Multiplier, in Unit.
// {"Multiplier":0,"Unit":"V","Value":400} pairs with Unit 4, the place of "V" in units, and means
// 400 V. The capture list can stay empty because units lies at namespace scope; the same holds for
// the other lists and lambdas used below.
const auto physicalValue = [](auto& side, Iso1PhysicalValueType& v) {
    side.number("Multiplier", v.Multiplier);
    side.enumeration("Unit", v.Unit, units);
    side.number("Value", v.Value);
};

// No flag is passed for these three, so a status has no way to leave one out.
const auto dcEvStatus = [](auto& side, Iso1DC_EVStatusType& v) {
    side.boolean("EVReady", v.EVReady);
    side.enumeration("EVErrorCode", v.EVErrorCode, evErrorCodes);
    side.number("EVRESSSOC", v.EVRESSSOC);
};

// Only the isolation status is optional. The compiler checks that a field and its flag exist, but
// not that the flag belongs to that field or that the key is spelled like it, so the three names
// on a line must be kept in step by hand.
const auto dcEvseStatus = [](auto& side, Iso1DC_EVSEStatusType& v) {
    side.number("NotificationMaxDelay", v.NotificationMaxDelay);
    side.enumeration("EVSENotification", v.EVSENotification, notifications);
    side.enumeration("EVSEIsolationStatus", v.EVSEIsolationStatus, isolationLevels, &v.EVSEIsolationStatus_isUsed);
    side.enumeration("EVSEStatusCode", v.EVSEStatusCode, evseStatusCodes);
};

// An interval without "duration" leaves duration_isUsed false. That differs from a duration of 0,
// where the flag is set.
const auto relativeTimeInterval = [](auto& side, Iso1RelativeTimeIntervalType& v) {
    side.number("start", v.start);
    side.number("duration", v.duration, &v.duration_isUsed);
};

// PMax is a physical value with its own unit and multiplier here, while the DIN documents carry it
// as a plain number.
const auto pMaxScheduleEntry = [](auto& side, Iso1PMaxScheduleEntryType& v) {
    side.object("RelativeTimeInterval", v.RelativeTimeInterval, relativeTimeInterval);
    side.object("PMax", v.PMax, physicalValue);
};

const auto saScheduleTuple = [](auto& side, Iso1SAScheduleTupleType& v) {
    side.number("SAScheduleTupleID", v.SAScheduleTupleID);
    // The callback gets the side for the nested object as its own argument. With nothing captured,
    // the enclosing side cannot be reached from in here, so the keys below land in "PMaxSchedule"
    // and not in the tuple around it.
    side.object("PMaxSchedule", v.PMaxSchedule, [](auto& inner, Iso1PMaxScheduleType& schedule) {
        inner.array("PMaxScheduleEntry", schedule.PMaxScheduleEntry, pMaxScheduleEntry);
    });
};

// Current and voltage limits are required; the power limit, both energies and both SOC marks are
// optional, and each of these has a flag of its own. A vector may therefore give "FullSOC" without
// "BulkSOC".
const auto dcEvChargeParameter = [](auto& side, Iso1DC_EVChargeParameterType& v) {
    side.object("DC_EVStatus", v.DC_EVStatus, dcEvStatus);
    side.object("EVMaximumCurrentLimit", v.EVMaximumCurrentLimit, physicalValue);
    side.object("EVMaximumPowerLimit", v.EVMaximumPowerLimit, physicalValue, &v.EVMaximumPowerLimit_isUsed);
    side.object("EVMaximumVoltageLimit", v.EVMaximumVoltageLimit, physicalValue);
    side.object("EVEnergyCapacity", v.EVEnergyCapacity, physicalValue, &v.EVEnergyCapacity_isUsed);
    side.object("EVEnergyRequest", v.EVEnergyRequest, physicalValue, &v.EVEnergyRequest_isUsed);
    side.number("FullSOC", v.FullSOC, &v.FullSOC_isUsed);
    side.number("BulkSOC", v.BulkSOC, &v.BulkSOC_isUsed);
};

// The regulation tolerance and the energy to be delivered are the two optional members. The power
// limit has no flag in this struct, unlike the vehicle's power limit above.
const auto dcEvseChargeParameter = [](auto& side, Iso1DC_EVSEChargeParameterType& v) {
    side.object("DC_EVSEStatus", v.DC_EVSEStatus, dcEvseStatus);
    side.object("EVSEMaximumCurrentLimit", v.EVSEMaximumCurrentLimit, physicalValue);
    side.object("EVSEMaximumPowerLimit", v.EVSEMaximumPowerLimit, physicalValue);
    side.object("EVSEMaximumVoltageLimit", v.EVSEMaximumVoltageLimit, physicalValue);
    side.object("EVSEMinimumCurrentLimit", v.EVSEMinimumCurrentLimit, physicalValue);
    side.object("EVSEMinimumVoltageLimit", v.EVSEMinimumVoltageLimit, physicalValue);
    side.object("EVSECurrentRegulationTolerance", v.EVSECurrentRegulationTolerance, physicalValue,
                &v.EVSECurrentRegulationTolerance_isUsed);
    side.object("EVSEPeakCurrentRipple", v.EVSEPeakCurrentRipple, physicalValue);
    side.object("EVSEEnergyToBeDelivered", v.EVSEEnergyToBeDelivered, physicalValue,
                &v.EVSEEnergyToBeDelivered_isUsed);
};

const auto chargeService = [](auto& side, Iso1ChargeServiceType& v) {
    side.number("ServiceID", v.ServiceID);
    side.string("ServiceName", v.ServiceName, &v.ServiceName_isUsed);
    side.enumeration("ServiceCategory", v.ServiceCategory, serviceCategories);
    side.string("ServiceScope", v.ServiceScope, &v.ServiceScope_isUsed);
    side.boolean("FreeService", v.FreeService);
    // The JSON keeps the schema's extra level: an object "SupportedEnergyTransferMode" that holds
    // the array "EnergyTransferMode". The struct has the same two levels, so neither can be
    // skipped.
    side.object("SupportedEnergyTransferMode", v.SupportedEnergyTransferMode,
                [](auto& inner, Iso1SupportedEnergyTransferModeType& modes) {
                    inner.enumerationArray("EnergyTransferMode", modes.EnergyTransferMode, energyTransferModes);
                });
};

// The struct type is left open, so this serves unrelated responses whose mapping is nothing but a
// ResponseCode: PaymentServiceSelectionRes and SessionStopRes. A type without that member does not
// compile.
const auto responseCodeOnly = [](auto& side, auto& v) {
    side.enumeration("ResponseCode", v.ResponseCode, responseCodes);
};

// Shared by CableCheckReq and WeldingDetectionReq, which differ in type but map the same single
// member.
const auto dcEvStatusOnly = [](auto& side, auto& v) { side.object("DC_EVStatus", v.DC_EVStatus, dcEvStatus); };

// Shared by PreChargeRes and WeldingDetectionRes. CableCheckRes cannot use it, since it has
// EVSEProcessing in place of the voltage.
const auto presentVoltageRes = [](auto& side, auto& v) {
    side.enumeration("ResponseCode", v.ResponseCode, responseCodes);
    side.object("DC_EVSEStatus", v.DC_EVSEStatus, dcEvseStatus);
    side.object("EVSEPresentVoltage", v.EVSEPresentVoltage, physicalValue);
};

// Each message hangs on its own flag, given after its lambda. For example
// {"SessionStopReq":{"ChargingSession":"Pause"}} goes with SessionStopReq_isUsed and the number 1
// in ChargingSession. The map sets no limit of one message per body; it pairs whatever keys and
// flags are there. A new message needs its key, its member, its lambda and its flag in one call.
const auto body = [](auto& side, Iso1BodyType& b) {
    side.object("SessionSetupReq", b.SessionSetupReq, [](auto& s, Iso1SessionSetupReqType& v) {
        // Byte fields travel as hex text in the JSON, two digits for a byte.
        s.hex("EVCCID", v.EVCCID);
    }, &b.SessionSetupReq_isUsed);
    side.object("SessionSetupRes", b.SessionSetupRes, [](auto& s, Iso1SessionSetupResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.string("EVSEID", v.EVSEID);
        s.number("EVSETimeStamp", v.EVSETimeStamp, &v.EVSETimeStamp_isUsed);
    }, &b.SessionSetupRes_isUsed);
    side.object("ServiceDiscoveryReq", b.ServiceDiscoveryReq, [](auto& s, Iso1ServiceDiscoveryReqType& v) {
        // Both members are optional, so an empty object is a complete request. It still differs
        // from a missing "ServiceDiscoveryReq", because the request's own flag is set.
        s.string("ServiceScope", v.ServiceScope, &v.ServiceScope_isUsed);
        s.enumeration("ServiceCategory", v.ServiceCategory, serviceCategories, &v.ServiceCategory_isUsed);
    }, &b.ServiceDiscoveryReq_isUsed);
    side.object("ServiceDiscoveryRes", b.ServiceDiscoveryRes, [](auto& s, Iso1ServiceDiscoveryResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.object("PaymentOptionList", v.PaymentOptionList, [](auto& inner, Iso1PaymentOptionListType& list) {
            inner.enumerationArray("PaymentOption", list.PaymentOption, paymentOptions);
        });
        s.object("ChargeService", v.ChargeService, chargeService);
    }, &b.ServiceDiscoveryRes_isUsed);
    side.object("PaymentServiceSelectionReq", b.PaymentServiceSelectionReq,
                [](auto& s, Iso1PaymentServiceSelectionReqType& v) {
        s.enumeration("SelectedPaymentOption", v.SelectedPaymentOption, paymentOptions);
        s.object("SelectedServiceList", v.SelectedServiceList, [](auto& inner, Iso1SelectedServiceListType& list) {
            // The flag is that of the single item, so one selected service may carry a
            // ParameterSetID while the next has none.
            inner.array("SelectedService", list.SelectedService, [](auto& item, Iso1SelectedServiceType& service) {
                item.number("ServiceID", service.ServiceID);
                item.number("ParameterSetID", service.ParameterSetID, &service.ParameterSetID_isUsed);
            });
        });
    }, &b.PaymentServiceSelectionReq_isUsed);
    side.object("PaymentServiceSelectionRes", b.PaymentServiceSelectionRes, responseCodeOnly,
                &b.PaymentServiceSelectionRes_isUsed);
    // The lambda maps no keys, so the presence of the request, held in its flag, is what passes
    // between the JSON and the document.
    side.object("AuthorizationReq", b.AuthorizationReq, [](auto&, Iso1AuthorizationReqType&) {},
                &b.AuthorizationReq_isUsed);
    side.object("AuthorizationRes", b.AuthorizationRes, [](auto& s, Iso1AuthorizationResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.enumeration("EVSEProcessing", v.EVSEProcessing, processings);
    }, &b.AuthorizationRes_isUsed);
    side.object("ChargeParameterDiscoveryReq", b.ChargeParameterDiscoveryReq,
                [](auto& s, Iso1ChargeParameterDiscoveryReqType& v) {
        s.number("MaxEntriesSAScheduleTuple", v.MaxEntriesSAScheduleTuple, &v.MaxEntriesSAScheduleTuple_isUsed);
        s.enumeration("RequestedEnergyTransferMode", v.RequestedEnergyTransferMode, energyTransferModes);
        // The charge parameters are optional although the transfer mode is required, so the flag
        // and not the mode tells whether the object is there.
        s.object("DC_EVChargeParameter", v.DC_EVChargeParameter, dcEvChargeParameter, &v.DC_EVChargeParameter_isUsed);
    }, &b.ChargeParameterDiscoveryReq_isUsed);
    side.object("ChargeParameterDiscoveryRes", b.ChargeParameterDiscoveryRes,
                [](auto& s, Iso1ChargeParameterDiscoveryResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.enumeration("EVSEProcessing", v.EVSEProcessing, processings);
        // The schedule list and the charge parameters below have separate flags, and the map ties
        // neither to the value of EVSEProcessing.
        s.object("SAScheduleList", v.SAScheduleList, [](auto& inner, Iso1SAScheduleListType& list) {
            inner.array("SAScheduleTuple", list.SAScheduleTuple, saScheduleTuple);
        }, &v.SAScheduleList_isUsed);
        s.object("DC_EVSEChargeParameter", v.DC_EVSEChargeParameter, dcEvseChargeParameter,
                 &v.DC_EVSEChargeParameter_isUsed);
    }, &b.ChargeParameterDiscoveryRes_isUsed);
    side.object("CableCheckReq", b.CableCheckReq, dcEvStatusOnly, &b.CableCheckReq_isUsed);
    side.object("CableCheckRes", b.CableCheckRes, [](auto& s, Iso1CableCheckResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.object("DC_EVSEStatus", v.DC_EVSEStatus, dcEvseStatus);
        s.enumeration("EVSEProcessing", v.EVSEProcessing, processings);
    }, &b.CableCheckRes_isUsed);
    side.object("PreChargeReq", b.PreChargeReq, [](auto& s, Iso1PreChargeReqType& v) {
        s.object("DC_EVStatus", v.DC_EVStatus, dcEvStatus);
        s.object("EVTargetVoltage", v.EVTargetVoltage, physicalValue);
        s.object("EVTargetCurrent", v.EVTargetCurrent, physicalValue);
    }, &b.PreChargeReq_isUsed);
    side.object("PreChargeRes", b.PreChargeRes, presentVoltageRes, &b.PreChargeRes_isUsed);
    side.object("PowerDeliveryReq", b.PowerDeliveryReq, [](auto& s, Iso1PowerDeliveryReqType& v) {
        s.enumeration("ChargeProgress", v.ChargeProgress, chargeProgresses);
        s.number("SAScheduleTupleID", v.SAScheduleTupleID);
        // Flags sit on two levels here: v's flag says whether the parameter object exists, and p's
        // flag whether it gives "BulkChargingComplete". The inner one has a meaning only when the
        // outer one is set.
        s.object("DC_EVPowerDeliveryParameter", v.DC_EVPowerDeliveryParameter,
                 [](auto& inner, Iso1DC_EVPowerDeliveryParameterType& p) {
            inner.object("DC_EVStatus", p.DC_EVStatus, dcEvStatus);
            inner.boolean("BulkChargingComplete", p.BulkChargingComplete, &p.BulkChargingComplete_isUsed);
            inner.boolean("ChargingComplete", p.ChargingComplete);
        }, &v.DC_EVPowerDeliveryParameter_isUsed);
    }, &b.PowerDeliveryReq_isUsed);
    side.object("PowerDeliveryRes", b.PowerDeliveryRes, [](auto& s, Iso1PowerDeliveryResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        // The status is optional in this response, whereas the other responses that map it pass no
        // flag.
        s.object("DC_EVSEStatus", v.DC_EVSEStatus, dcEvseStatus, &v.DC_EVSEStatus_isUsed);
    }, &b.PowerDeliveryRes_isUsed);
    side.object("CurrentDemandReq", b.CurrentDemandReq, [](auto& s, Iso1CurrentDemandReqType& v) {
        s.object("DC_EVStatus", v.DC_EVStatus, dcEvStatus);
        s.object("EVTargetCurrent", v.EVTargetCurrent, physicalValue);
        // The three limits may be given or left out one by one, while the two targets are
        // required.
        s.object("EVMaximumVoltageLimit", v.EVMaximumVoltageLimit, physicalValue, &v.EVMaximumVoltageLimit_isUsed);
        s.object("EVMaximumCurrentLimit", v.EVMaximumCurrentLimit, physicalValue, &v.EVMaximumCurrentLimit_isUsed);
        s.object("EVMaximumPowerLimit", v.EVMaximumPowerLimit, physicalValue, &v.EVMaximumPowerLimit_isUsed);
        // With its flag a boolean has three states: absent, false and true. "ChargingComplete" has
        // no flag and so just two.
        s.boolean("BulkChargingComplete", v.BulkChargingComplete, &v.BulkChargingComplete_isUsed);
        s.boolean("ChargingComplete", v.ChargingComplete);
        s.object("EVTargetVoltage", v.EVTargetVoltage, physicalValue);
    }, &b.CurrentDemandReq_isUsed);
    side.object("CurrentDemandRes", b.CurrentDemandRes, [](auto& s, Iso1CurrentDemandResType& v) {
        s.enumeration("ResponseCode", v.ResponseCode, responseCodes);
        s.object("DC_EVSEStatus", v.DC_EVSEStatus, dcEvseStatus);
        s.object("EVSEPresentVoltage", v.EVSEPresentVoltage, physicalValue);
        s.object("EVSEPresentCurrent", v.EVSEPresentCurrent, physicalValue);
        // The three "achieved" booleans are required even when the matching maximum limits below
        // are left out.
        s.boolean("EVSECurrentLimitAchieved", v.EVSECurrentLimitAchieved);
        s.boolean("EVSEVoltageLimitAchieved", v.EVSEVoltageLimitAchieved);
        s.boolean("EVSEPowerLimitAchieved", v.EVSEPowerLimitAchieved);
        s.object("EVSEMaximumVoltageLimit", v.EVSEMaximumVoltageLimit, physicalValue,
                 &v.EVSEMaximumVoltageLimit_isUsed);
        s.object("EVSEMaximumCurrentLimit", v.EVSEMaximumCurrentLimit, physicalValue,
                 &v.EVSEMaximumCurrentLimit_isUsed);
        s.object("EVSEMaximumPowerLimit", v.EVSEMaximumPowerLimit, physicalValue, &v.EVSEMaximumPowerLimit_isUsed);
        s.string("EVSEID", v.EVSEID);
        s.number("SAScheduleTupleID", v.SAScheduleTupleID);
        s.boolean("ReceiptRequired", v.ReceiptRequired, &v.ReceiptRequired_isUsed);
    }, &b.CurrentDemandRes_isUsed);
    side.object("WeldingDetectionReq", b.WeldingDetectionReq, dcEvStatusOnly, &b.WeldingDetectionReq_isUsed);
    side.object("WeldingDetectionRes", b.WeldingDetectionRes, presentVoltageRes, &b.WeldingDetectionRes_isUsed);
    side.object("SessionStopReq", b.SessionStopReq, [](auto& s, Iso1SessionStopReqType& v) {
        // "Terminate" is 0 and "Pause" is 1. There is no flag, so a stop request has to name one
        // of them.
        s.enumeration("ChargingSession", v.ChargingSession, chargingSessions);
    }, &b.SessionStopReq_isUsed);
    side.object("SessionStopRes", b.SessionStopRes, responseCodeOnly, &b.SessionStopRes_isUsed);
};

// The whole document under its root key "V2G_Message".
const auto document = [](auto& side, Iso1EXIDocument& d) {
    // The document is taken by non-const reference in both directions, as one lambda serves
    // filling and reading. A caller that holds a const document must hand over a copy.
    side.object("V2G_Message", d.V2G_Message, [](auto& message, Iso1V2G_Message& m) {
        message.object("Header", m.Header, [](auto& header, Iso1MessageHeaderType& h) {
            header.hex("SessionID", h.SessionID);
        });
        // The body is passed without a flag: a message with no content still has a body, in which
        // no member flag is set.
        message.object("Body", m.Body, body);
    }, &d.V2G_Message_isUsed);
};

}
