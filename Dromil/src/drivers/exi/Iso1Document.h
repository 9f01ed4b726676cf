/*
 * Defines the plain structs that Iso1Grammar reads or fills field by field, from Iso1EXIDocument
 * down through header and body to the single values. Presence is carried beside the data: a value
 * behind a false _isUsed flag does not reach the stream. Ranges, minimum list lengths and the
 * choice of one member are not held by the types but by the grammar, so a change here often needs
 * its counterpart there.
 */
#pragma once

#include "drivers/exi/ExiFixedTypes.h"

#include <cstddef>
#include <cstdint>

// The ISO 15118-2 (2013) V2G_Message as plain fixed-size data: the messages
// the vehicle side sends and the charger's answers to them, each with every
// element its schema allows except the header's signature. Element names are
// the schema's; an optional element has a `<name>_isUsed` flag, a repeated one
// an array with `arrayLen`, a text or byte string its `charactersLen` or
// `bytesLen`. Capacities are the schema's bounds where it has small ones;
// the schedules' entries (up to 1024 in the schema) hold 24, a day of hourly
// entries, and a stream with more is refused (EXI_OUT_OF_BOUNDS). Nothing is
// allocated: `Iso1Codec` fills a document in place.
//
// Enumerations are numbered as the schema lists their literals, which is the
// index the stream carries. Every member starts at zero (an enumeration at its
// first literal), so a cleared document equals a new one.

enum class Iso1ResponseCode : uint8_t {
    // Zero, so a cleared response already reads as OK: a refusal has to be set explicitly.
    OK,
    OK_NewSessionEstablished,
    OK_OldSessionJoined,
    OK_CertificateExpiresSoon,
    FAILED,
    FAILED_SequenceError,
    FAILED_ServiceIDInvalid,
    FAILED_UnknownSession,
    FAILED_ServiceSelectionInvalid,
    FAILED_PaymentSelectionInvalid,
    FAILED_CertificateExpired,
    FAILED_SignatureError,
    FAILED_NoCertificateAvailable,
    FAILED_CertChainError,
    FAILED_ChallengeInvalid,
    FAILED_ContractCanceled,
    FAILED_WrongChargeParameter,
    FAILED_PowerDeliveryNotApplied,
    FAILED_TariffSelectionInvalid,
    FAILED_ChargingProfileInvalid,
    FAILED_MeteringSignatureNotValid,
    FAILED_NoChargeServiceSelected,
    FAILED_WrongEnergyTransferMode,
    FAILED_ContactorError,
    FAILED_CertificateNotAllowedAtThisEVSE,
    FAILED_CertificateRevoked,
};
// Has to follow the enum by hand. EXI derives the width of the coded index from the number of
// literals: 26 take 5 bits.
constexpr unsigned iso1ResponseCodeCount = 26;

// A cleared response reads as Finished, so a charger still at work has to set one of the Ongoing
// values.
enum class Iso1EVSEProcessing : uint8_t { Finished, Ongoing, Ongoing_WaitingForCustomerInteraction };
constexpr unsigned iso1EVSEProcessingCount = 3;

enum class Iso1EVSENotification : uint8_t { None, StopCharging, ReNegotiation };
constexpr unsigned iso1EVSENotificationCount = 3;

enum class Iso1ChargeProgress : uint8_t { Start, Stop, Renegotiate };
constexpr unsigned iso1ChargeProgressCount = 3;

enum class Iso1ChargingSession : uint8_t { Terminate, Pause };
constexpr unsigned iso1ChargingSessionCount = 2;

enum class Iso1ServiceCategory : uint8_t { EVCharging, Internet, ContractCertificate, OtherCustom };
constexpr unsigned iso1ServiceCategoryCount = 4;

// The literals name both AC and DC modes; six of them take 3 bits.
enum class Iso1EnergyTransferMode : uint8_t {
    AC_single_phase_core,
    AC_three_phase_core,
    DC_core,
    DC_extended,
    DC_combo_core,
    DC_unique,
};
constexpr unsigned iso1EnergyTransferModeCount = 6;

// Contract is zero, so a session with external payment has to set ExternalPayment explicitly.
enum class Iso1PaymentOption : uint8_t { Contract, ExternalPayment };
constexpr unsigned iso1PaymentOptionCount = 2;

enum class Iso1FaultCode : uint8_t { ParsingError, NoTLSRootCertificatAvailable, UnknownError };
constexpr unsigned iso1FaultCodeCount = 3;

enum class Iso1CostKind : uint8_t {
    relativePricePercentage,
    RenewableGenerationPercentage,
    CarbonDioxideEmission,
};
constexpr unsigned iso1CostKindCount = 3;

// The zero unit is h, so a cleared physical value is 0 h and not 0 V or 0 A. Set Unit together
// with Value.
enum class Iso1UnitSymbol : uint8_t { h, m, s, A, V, W, Wh };
constexpr unsigned iso1UnitSymbolCount = 7;

// The reserved literals count towards the width: with all 12 the index takes 4 bits, while the
// first seven alone would take 3 and shift every bit after it.
enum class Iso1DC_EVSEStatusCode : uint8_t {
    EVSE_NotReady,
    EVSE_Ready,
    EVSE_Shutdown,
    EVSE_UtilityInterruptEvent,
    EVSE_IsolationMonitoringActive,
    EVSE_EmergencyShutdown,
    EVSE_Malfunction,
    Reserved_8,
    Reserved_9,
    Reserved_A,
    Reserved_B,
    Reserved_C,
};
constexpr unsigned iso1DC_EVSEStatusCodeCount = 12;

// Invalid is zero, the same as a field that was not filled in, so the _isUsed flag beside it has
// to be read first.
enum class Iso1IsolationLevel : uint8_t { Invalid, Valid, Warning, Fault, No_IMD };
constexpr unsigned iso1IsolationLevelCount = 5;

// The reserved literals sit in the middle here and hold the numbers 7 to 9, which keeps
// FAILED_ChargingSystemIncompatibility at 10 and NoData at 11.
enum class Iso1DC_EVErrorCode : uint8_t {
    NO_ERROR,
    FAILED_RESSTemperatureInhibit,
    FAILED_EVShiftPosition,
    FAILED_ChargerConnectorLockFault,
    FAILED_EVRESSMalfunction,
    FAILED_ChargingCurrentdifferential,
    FAILED_ChargingVoltageOutOfRange,
    Reserved_A,
    Reserved_B,
    Reserved_C,
    FAILED_ChargingSystemIncompatibility,
    NoData,
};
constexpr unsigned iso1DC_EVErrorCodeCount = 12;

// Capacities of the strings, byte strings and repeated elements.
namespace Iso1Capacity {
// Sizes of byte strings count bytes, those of texts count characters.
constexpr size_t sessionID = 8;
constexpr size_t evccID = 6;
constexpr size_t genChallenge = 16;
constexpr size_t sigMeterReading = 64;
constexpr size_t evseID = 37;
constexpr size_t serviceName = 32;
constexpr size_t serviceScope = 64;
constexpr size_t faultMsg = 64;
constexpr size_t meterID = 32;
constexpr size_t tariffDescription = 32;
constexpr size_t id = 64;
// The sizes of this list and the next four (2, 6, 8, 16, 3) appear again as maxOccurs in the
// particle tables of Iso1Grammar. Change both together, or the grammar offers more entries than
// the array holds or refuses ones that would fit.
constexpr size_t paymentOption = 2;
constexpr size_t energyTransferMode = 6;
constexpr size_t service = 8;
constexpr size_t selectedService = 16;
constexpr size_t saScheduleTuple = 3;
// Smaller than the 1024 in the grammar's table on purpose. maxOccurs decides which event codes
// exist after each entry, so the grammar keeps the schema's bound while the storage stays small.
constexpr size_t pMaxScheduleEntry = 24;
// Multiplies with its neighbours: 3 tuples of 24 entries with 3 consumption costs of 3 costs each
// reserve 648 Iso1CostType in every document.
constexpr size_t salesTariffEntry = 24;
constexpr size_t consumptionCost = 3;
constexpr size_t cost = 3;
// Here the storage and the grammar's maxOccurs are both 24.
constexpr size_t profileEntry = 24;
}

// The quantity is Value times ten to the power of Multiplier, in Unit: 400.5 V is Value 4005 with
// Multiplier -1. Value ends at 32767, so 50000 W has to be scaled, for example to 5000 with
// Multiplier 1.
struct Iso1PhysicalValueType
{
    // Coded in the range -3 to 3.
    int8_t Multiplier = 0;
    Iso1UnitSymbol Unit = {};
    int16_t Value = 0;
};

struct Iso1NotificationType
{
    Iso1FaultCode FaultCode = {};
    ExiString<Iso1Capacity::faultMsg> FaultMsg;
    bool FaultMsg_isUsed = false;
};

// initIso1BodyType() does not touch this struct. A Notification set for one message therefore
// stays for the next as well, until its flag is cleared.
struct Iso1MessageHeaderType
{
    ExiBytes<Iso1Capacity::sessionID> SessionID;
    Iso1NotificationType Notification;
    bool Notification_isUsed = false;
};

struct Iso1DC_EVStatusType
{
    bool EVReady = false;
    Iso1DC_EVErrorCode EVErrorCode = {};
    // A percentage, coded in the range 0 to 100.
    int8_t EVRESSSOC = 0;
};

// NotificationMaxDelay and EVSENotification are required even when nothing is announced; None with
// a delay of 0 is the cleared state.
struct Iso1DC_EVSEStatusType
{
    uint16_t NotificationMaxDelay = 0;
    Iso1EVSENotification EVSENotification = {};
    Iso1IsolationLevel EVSEIsolationStatus = {};
    bool EVSEIsolationStatus_isUsed = false;
    Iso1DC_EVSEStatusCode EVSEStatusCode = {};
};

struct Iso1AC_EVSEStatusType
{
    uint16_t NotificationMaxDelay = 0;
    Iso1EVSENotification EVSENotification = {};
    bool RCD = false;
};

// MeterID alone is required. The four other values are independent of each other, each behind its
// own flag.
struct Iso1MeterInfoType
{
    ExiString<Iso1Capacity::meterID> MeterID;
    uint64_t MeterReading = 0;
    bool MeterReading_isUsed = false;
    ExiBytes<Iso1Capacity::sigMeterReading> SigMeterReading;
    bool SigMeterReading_isUsed = false;
    int16_t MeterStatus = 0;
    bool MeterStatus_isUsed = false;
    int64_t TMeter = 0;
    bool TMeter_isUsed = false;
};

// Times are in seconds, and 32 bits are needed: the last of 24 hourly entries starts at 23 * 3600
// = 82800, past the 65535 of a 16-bit field.
struct Iso1RelativeTimeIntervalType
{
    uint32_t start = 0;
    uint32_t duration = 0;
    bool duration_isUsed = false;
};

struct Iso1PMaxScheduleEntryType
{
    Iso1RelativeTimeIntervalType RelativeTimeInterval;
    Iso1PhysicalValueType PMax;
};

// The amount is scaled like a physical value, by ten to the power of amountMultiplier, which
// counts only when its flag is set.
struct Iso1CostType
{
    Iso1CostKind costKind = {};
    uint32_t amount = 0;
    int8_t amountMultiplier = 0;
    bool amountMultiplier_isUsed = false;
};

struct Iso1ConsumptionCostType
{
    Iso1PhysicalValueType startValue;
    // Needs at least one entry, as the grammar's minimum is 1.
    ExiArray<Iso1CostType, Iso1Capacity::cost> Cost;
};

struct Iso1SalesTariffEntryType
{
    Iso1RelativeTimeIntervalType RelativeTimeInterval;
    uint8_t EPriceLevel = 0;
    bool EPriceLevel_isUsed = false;
    // May be empty, so it has no _isUsed flag: arrayLen 0 says that there is none.
    ExiArray<Iso1ConsumptionCostType, Iso1Capacity::consumptionCost> ConsumptionCost;
};

struct Iso1SalesTariffType
{
    // The XML attribute, a text that a signature can refer to; SalesTariffID below is the tariff's
    // number.
    ExiString<Iso1Capacity::id> Id;
    bool Id_isUsed = false;
    // Coded in the range 1 to 255, so the zero it starts with is no valid number and has to be
    // replaced.
    uint8_t SalesTariffID = 0;
    ExiString<Iso1Capacity::tariffDescription> SalesTariffDescription;
    bool SalesTariffDescription_isUsed = false;
    uint8_t NumEPriceLevels = 0;
    bool NumEPriceLevels_isUsed = false;
    ExiArray<Iso1SalesTariffEntryType, Iso1Capacity::salesTariffEntry> SalesTariffEntry;
};

struct Iso1PMaxScheduleType
{
    // At least one entry is required.
    ExiArray<Iso1PMaxScheduleEntryType, Iso1Capacity::pMaxScheduleEntry> PMaxScheduleEntry;
};

struct Iso1SAScheduleTupleType
{
    // Coded in the range 1 to 255. The vehicle names its chosen schedule by this number in
    // PowerDeliveryReq, and the charger repeats it in CurrentDemandRes.
    uint8_t SAScheduleTupleID = 0;
    Iso1PMaxScheduleType PMaxSchedule;
    Iso1SalesTariffType SalesTariff;
    bool SalesTariff_isUsed = false;
};

struct Iso1SAScheduleListType
{
    ExiArray<Iso1SAScheduleTupleType, Iso1Capacity::saScheduleTuple> SAScheduleTuple;
};

// The current and voltage limits are required and the power limit is optional. FullSOC and BulkSOC
// are percentages, coded in the range 0 to 100.
struct Iso1DC_EVChargeParameterType
{
    uint32_t DepartureTime = 0;
    bool DepartureTime_isUsed = false;
    Iso1DC_EVStatusType DC_EVStatus;
    Iso1PhysicalValueType EVMaximumCurrentLimit;
    Iso1PhysicalValueType EVMaximumPowerLimit;
    bool EVMaximumPowerLimit_isUsed = false;
    Iso1PhysicalValueType EVMaximumVoltageLimit;
    Iso1PhysicalValueType EVEnergyCapacity;
    bool EVEnergyCapacity_isUsed = false;
    Iso1PhysicalValueType EVEnergyRequest;
    bool EVEnergyRequest_isUsed = false;
    int8_t FullSOC = 0;
    bool FullSOC_isUsed = false;
    int8_t BulkSOC = 0;
    bool BulkSOC_isUsed = false;
};

// Apart from DepartureTime every element is required, so there are no further flags.
struct Iso1AC_EVChargeParameterType
{
    uint32_t DepartureTime = 0;
    bool DepartureTime_isUsed = false;
    Iso1PhysicalValueType EAmount;
    Iso1PhysicalValueType EVMaxVoltage;
    Iso1PhysicalValueType EVMaxCurrent;
    Iso1PhysicalValueType EVMinCurrent;
};

// Maximum and minimum limits and the peak ripple are required; the regulation tolerance and the
// energy to be delivered are optional.
struct Iso1DC_EVSEChargeParameterType
{
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    Iso1PhysicalValueType EVSEMaximumCurrentLimit;
    Iso1PhysicalValueType EVSEMaximumPowerLimit;
    Iso1PhysicalValueType EVSEMaximumVoltageLimit;
    Iso1PhysicalValueType EVSEMinimumCurrentLimit;
    Iso1PhysicalValueType EVSEMinimumVoltageLimit;
    Iso1PhysicalValueType EVSECurrentRegulationTolerance;
    bool EVSECurrentRegulationTolerance_isUsed = false;
    Iso1PhysicalValueType EVSEPeakCurrentRipple;
    Iso1PhysicalValueType EVSEEnergyToBeDelivered;
    bool EVSEEnergyToBeDelivered_isUsed = false;
};

struct Iso1AC_EVSEChargeParameterType
{
    Iso1AC_EVSEStatusType AC_EVSEStatus;
    Iso1PhysicalValueType EVSENominalVoltage;
    Iso1PhysicalValueType EVSEMaxCurrent;
};

struct Iso1DC_EVPowerDeliveryParameterType
{
    Iso1DC_EVStatusType DC_EVStatus;
    bool BulkChargingComplete = false;
    bool BulkChargingComplete_isUsed = false;
    bool ChargingComplete = false;
};

struct Iso1ProfileEntryType
{
    uint32_t ChargingProfileEntryStart = 0;
    Iso1PhysicalValueType ChargingProfileEntryMaxPower;
    // Coded in the range 1 to 3. The initial zero lies outside it, so set a value before setting
    // the flag.
    int8_t ChargingProfileEntryMaxNumberOfPhasesInUse = 0;
    bool ChargingProfileEntryMaxNumberOfPhasesInUse_isUsed = false;
};

struct Iso1ChargingProfileType
{
    // At least one entry when the profile is used.
    ExiArray<Iso1ProfileEntryType, Iso1Capacity::profileEntry> ProfileEntry;
};

struct Iso1ServiceType
{
    uint16_t ServiceID = 0;
    ExiString<Iso1Capacity::serviceName> ServiceName;
    bool ServiceName_isUsed = false;
    Iso1ServiceCategory ServiceCategory = {};
    ExiString<Iso1Capacity::serviceScope> ServiceScope;
    bool ServiceScope_isUsed = false;
    bool FreeService = false;
};

struct Iso1SupportedEnergyTransferModeType
{
    // At least one mode is required, and the array has room for each literal once.
    ExiArray<Iso1EnergyTransferMode, Iso1Capacity::energyTransferMode> EnergyTransferMode;
};

struct Iso1ServiceListType
{
    ExiArray<Iso1ServiceType, Iso1Capacity::service> Service;
};

struct Iso1PaymentOptionListType
{
    ExiArray<Iso1PaymentOption, Iso1Capacity::paymentOption> PaymentOption;
};

// ServiceType extended, as the schema derives it.
struct Iso1ChargeServiceType : Iso1ServiceType
{
    // Comes after the five inherited elements, as the sixth particle in the stream.
    Iso1SupportedEnergyTransferModeType SupportedEnergyTransferMode;
};

struct Iso1SelectedServiceType
{
    uint16_t ServiceID = 0;
    // Signed, unlike ServiceID, and coded as a signed integer; the two are not interchangeable in
    // the stream.
    int16_t ParameterSetID = 0;
    bool ParameterSetID_isUsed = false;
};

struct Iso1SelectedServiceListType
{
    ExiArray<Iso1SelectedServiceType, Iso1Capacity::selectedService> SelectedService;
};

// Bodies, in the order the body's choice lists them.

struct Iso1SessionSetupReqType
{
    // Six bytes, the length of a MAC address.
    ExiBytes<Iso1Capacity::evccID> EVCCID;
};

struct Iso1SessionSetupResType
{
    Iso1ResponseCode ResponseCode = {};
    ExiString<Iso1Capacity::evseID> EVSEID;
    int64_t EVSETimeStamp = 0;
    bool EVSETimeStamp_isUsed = false;
};

// Both elements are optional; with neither flag set the message is empty and still valid.
struct Iso1ServiceDiscoveryReqType
{
    ExiString<Iso1Capacity::serviceScope> ServiceScope;
    bool ServiceScope_isUsed = false;
    Iso1ServiceCategory ServiceCategory = {};
    bool ServiceCategory_isUsed = false;
};

struct Iso1ServiceDiscoveryResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1PaymentOptionListType PaymentOptionList;
    Iso1ChargeServiceType ChargeService;
    // When the flag is set at least one service is required, so an absent list is a false flag and
    // not arrayLen 0.
    Iso1ServiceListType ServiceList;
    bool ServiceList_isUsed = false;
};

struct Iso1PaymentServiceSelectionReqType
{
    Iso1PaymentOption SelectedPaymentOption = {};
    // At least one service has to be selected.
    Iso1SelectedServiceListType SelectedServiceList;
};

struct Iso1PaymentServiceSelectionResType
{
    Iso1ResponseCode ResponseCode = {};
};

struct Iso1AuthorizationReqType
{
    ExiString<Iso1Capacity::id> Id;
    bool Id_isUsed = false;
    ExiBytes<Iso1Capacity::genChallenge> GenChallenge;
    bool GenChallenge_isUsed = false;
};

struct Iso1AuthorizationResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1EVSEProcessing EVSEProcessing = {};
};

struct Iso1ChargeParameterDiscoveryReqType
{
    uint16_t MaxEntriesSAScheduleTuple = 0;
    bool MaxEntriesSAScheduleTuple_isUsed = false;
    // Nothing compares this mode with the parameter set used below; keeping a DC mode with the DC
    // parameters is left to whoever fills the message.
    Iso1EnergyTransferMode RequestedEnergyTransferMode = {};
    // One of the two is used.
    Iso1AC_EVChargeParameterType AC_EVChargeParameter;
    // The encoder refuses the document with EXI_BAD_DOCUMENT when both flags are set, and also
    // when neither is.
    bool AC_EVChargeParameter_isUsed = false;
    Iso1DC_EVChargeParameterType DC_EVChargeParameter;
    bool DC_EVChargeParameter_isUsed = false;
};

struct Iso1ChargeParameterDiscoveryResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1EVSEProcessing EVSEProcessing = {};
    Iso1SAScheduleListType SAScheduleList;
    // Optional, so a response can go without schedules; when the flag is set the list needs at
    // least one tuple.
    bool SAScheduleList_isUsed = false;
    // One of the two is used.
    Iso1AC_EVSEChargeParameterType AC_EVSEChargeParameter;
    bool AC_EVSEChargeParameter_isUsed = false;
    Iso1DC_EVSEChargeParameterType DC_EVSEChargeParameter;
    bool DC_EVSEChargeParameter_isUsed = false;
};

struct Iso1CableCheckReqType
{
    Iso1DC_EVStatusType DC_EVStatus;
};

struct Iso1CableCheckResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    Iso1EVSEProcessing EVSEProcessing = {};
};

struct Iso1PreChargeReqType
{
    // Voltage comes before current here, while CurrentDemandReq has the current near its start and
    // the voltage last. The stream follows the grammar's order, not this one.
    Iso1DC_EVStatusType DC_EVStatus;
    Iso1PhysicalValueType EVTargetVoltage;
    Iso1PhysicalValueType EVTargetCurrent;
};

// The same three fields as in Iso1WeldingDetectionResType; one grammar function serves both.
struct Iso1PreChargeResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    Iso1PhysicalValueType EVSEPresentVoltage;
};

struct Iso1PowerDeliveryReqType
{
    Iso1ChargeProgress ChargeProgress = {};
    // Coded in the range 1 to 255 and required, so it has to be set even when no profile is sent.
    uint8_t SAScheduleTupleID = 0;
    Iso1ChargingProfileType ChargingProfile;
    bool ChargingProfile_isUsed = false;
    Iso1DC_EVPowerDeliveryParameterType DC_EVPowerDeliveryParameter;
    bool DC_EVPowerDeliveryParameter_isUsed = false;
};

struct Iso1PowerDeliveryResType
{
    Iso1ResponseCode ResponseCode = {};
    // One of the two is used.
    Iso1AC_EVSEStatusType AC_EVSEStatus;
    // Exactly one of this flag and DC_EVSEStatus_isUsed may be set when encoding.
    bool AC_EVSEStatus_isUsed = false;
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    bool DC_EVSEStatus_isUsed = false;
};

struct Iso1CurrentDemandReqType
{
    Iso1DC_EVStatusType DC_EVStatus;
    Iso1PhysicalValueType EVTargetCurrent;
    Iso1PhysicalValueType EVMaximumVoltageLimit;
    bool EVMaximumVoltageLimit_isUsed = false;
    Iso1PhysicalValueType EVMaximumCurrentLimit;
    bool EVMaximumCurrentLimit_isUsed = false;
    Iso1PhysicalValueType EVMaximumPowerLimit;
    bool EVMaximumPowerLimit_isUsed = false;
    bool BulkChargingComplete = false;
    bool BulkChargingComplete_isUsed = false;
    // Required, unlike BulkChargingComplete above, and so without a flag: false is sent as a
    // value.
    bool ChargingComplete = false;
    Iso1PhysicalValueType RemainingTimeToFullSoC;
    bool RemainingTimeToFullSoC_isUsed = false;
    Iso1PhysicalValueType RemainingTimeToBulkSoC;
    bool RemainingTimeToBulkSoC_isUsed = false;
    Iso1PhysicalValueType EVTargetVoltage;
};

struct Iso1CurrentDemandResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    Iso1PhysicalValueType EVSEPresentVoltage;
    Iso1PhysicalValueType EVSEPresentCurrent;
    // The three limit indications are required elements; false is sent, not left out.
    bool EVSECurrentLimitAchieved = false;
    bool EVSEVoltageLimitAchieved = false;
    bool EVSEPowerLimitAchieved = false;
    Iso1PhysicalValueType EVSEMaximumVoltageLimit;
    bool EVSEMaximumVoltageLimit_isUsed = false;
    Iso1PhysicalValueType EVSEMaximumCurrentLimit;
    bool EVSEMaximumCurrentLimit_isUsed = false;
    Iso1PhysicalValueType EVSEMaximumPowerLimit;
    bool EVSEMaximumPowerLimit_isUsed = false;
    ExiString<Iso1Capacity::evseID> EVSEID;
    uint8_t SAScheduleTupleID = 0;
    Iso1MeterInfoType MeterInfo;
    bool MeterInfo_isUsed = false;
    bool ReceiptRequired = false;
    bool ReceiptRequired_isUsed = false;
};

struct Iso1WeldingDetectionReqType
{
    Iso1DC_EVStatusType DC_EVStatus;
};

struct Iso1WeldingDetectionResType
{
    Iso1ResponseCode ResponseCode = {};
    Iso1DC_EVSEStatusType DC_EVSEStatus;
    Iso1PhysicalValueType EVSEPresentVoltage;
};

struct Iso1SessionStopReqType
{
    // Terminate is zero, so pausing a session has to be asked for explicitly.
    Iso1ChargingSession ChargingSession = {};
};

struct Iso1SessionStopResType
{
    Iso1ResponseCode ResponseCode = {};
};

// At most one message is used; none is an empty body, which the schema allows.
struct Iso1BodyType
{
    // The messages lie side by side and not in a union, so the flag of an earlier message stays
    // set until it is cleared. The encoder refuses two set flags with EXI_BAD_DOCUMENT, which is
    // why initIso1BodyType() belongs before filling the next message.
    Iso1AuthorizationReqType AuthorizationReq;
    bool AuthorizationReq_isUsed = false;
    Iso1AuthorizationResType AuthorizationRes;
    bool AuthorizationRes_isUsed = false;
    Iso1CableCheckReqType CableCheckReq;
    bool CableCheckReq_isUsed = false;
    Iso1CableCheckResType CableCheckRes;
    bool CableCheckRes_isUsed = false;
    Iso1ChargeParameterDiscoveryReqType ChargeParameterDiscoveryReq;
    bool ChargeParameterDiscoveryReq_isUsed = false;
    Iso1ChargeParameterDiscoveryResType ChargeParameterDiscoveryRes;
    bool ChargeParameterDiscoveryRes_isUsed = false;
    Iso1CurrentDemandReqType CurrentDemandReq;
    bool CurrentDemandReq_isUsed = false;
    Iso1CurrentDemandResType CurrentDemandRes;
    bool CurrentDemandRes_isUsed = false;
    Iso1PaymentServiceSelectionReqType PaymentServiceSelectionReq;
    bool PaymentServiceSelectionReq_isUsed = false;
    Iso1PaymentServiceSelectionResType PaymentServiceSelectionRes;
    bool PaymentServiceSelectionRes_isUsed = false;
    Iso1PowerDeliveryReqType PowerDeliveryReq;
    bool PowerDeliveryReq_isUsed = false;
    Iso1PowerDeliveryResType PowerDeliveryRes;
    bool PowerDeliveryRes_isUsed = false;
    Iso1PreChargeReqType PreChargeReq;
    bool PreChargeReq_isUsed = false;
    Iso1PreChargeResType PreChargeRes;
    bool PreChargeRes_isUsed = false;
    Iso1ServiceDiscoveryReqType ServiceDiscoveryReq;
    bool ServiceDiscoveryReq_isUsed = false;
    Iso1ServiceDiscoveryResType ServiceDiscoveryRes;
    bool ServiceDiscoveryRes_isUsed = false;
    Iso1SessionSetupReqType SessionSetupReq;
    bool SessionSetupReq_isUsed = false;
    Iso1SessionSetupResType SessionSetupRes;
    bool SessionSetupRes_isUsed = false;
    Iso1SessionStopReqType SessionStopReq;
    bool SessionStopReq_isUsed = false;
    Iso1SessionStopResType SessionStopRes;
    bool SessionStopRes_isUsed = false;
    Iso1WeldingDetectionReqType WeldingDetectionReq;
    bool WeldingDetectionReq_isUsed = false;
    Iso1WeldingDetectionResType WeldingDetectionRes;
    bool WeldingDetectionRes_isUsed = false;
};

struct Iso1V2G_Message
{
    Iso1MessageHeaderType Header;
    Iso1BodyType Body;
};

// The document the codec reads and writes: one V2G_Message, the only root
// element the vehicle side exchanges.
struct Iso1EXIDocument
{
    Iso1V2G_Message V2G_Message;
    // Has to be set by whoever fills a document: encode() refuses it with EXI_BAD_DOCUMENT
    // otherwise. decode() leaves it true on success only.
    bool V2G_Message_isUsed = false;
};

// Every field zero, every optional element and message absent.
void initIso1EXIDocument(Iso1EXIDocument* document);
// Clears the body only, as a new request does; the header keeps its SessionID.
void initIso1BodyType(Iso1BodyType* body);
