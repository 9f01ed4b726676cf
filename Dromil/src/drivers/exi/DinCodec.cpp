/*
 * Carries a V2G message document to and from EXI. encode() and decode() handle the EXI header and
 * the document's event code, then v2gMessage() runs the message header and the body, where body()
 * chooses one message and message() hands it to its template. The type templates open a Sequence
 * over their particle table, go through its rows in rising order and close it with end(). They
 * return nothing: an error is kept in the writer or reader behind io, and the entry points look at
 * it after the run.
 */
#include "drivers/exi/DinCodec.h"

#include "drivers/exi/ExiDecodeSide.h"
#include "drivers/exi/ExiEncodeSide.h"

// One function template per schema type, run by the encode and the decode
// side alike (see ExiEncodeSide). The particle tables list each type's
// content in schema order; a reference to a substitution group counts its
// members, sorted by name: the index passed for the member used here is its
// place in that order.
namespace {
// V2G_Message among the schema set's global elements.
constexpr unsigned documentEventWidth = 7;
// Encoding and decoding share this pair, so they agree by construction, but both numbers belong to
// one schema set and would change with its global elements. 77 fits the seven bits, which hold 0
// to 127.
constexpr unsigned documentV2G_Message = 77;

// The three numbers are the least and the greatest number of occurrences and the number of
// elements that can stand at this place. This list needs one entry at least, the next one may be
// empty.
constexpr ExiParticle unboundedList{1, ExiParticle::unbounded, 1};
constexpr ExiParticle optionalList{0, ExiParticle::unbounded, 1};

// Members of the groups the vehicle side uses.
constexpr unsigned relativeTimeIntervalOfTimeInterval = 0;     // RelativeTimeInterval, TimeInterval
// Places count from 0: AC_ is 0, DC_ is 1 and the group's head EVChargeParameter is 2. The index
// goes with a table row whose third number is 3; changing one without the other would select
// another element.
constexpr unsigned dcOfEVChargeParameter = 1;                  // AC_, DC_, EVChargeParameter
constexpr unsigned scheduleListOfSASchedules = 0;              // SAScheduleList, SASchedules
constexpr unsigned dcOfEVSEChargeParameter = 1;                // AC_, DC_, EVSEChargeParameter
constexpr unsigned dcOfEVPowerDeliveryParameter = 0;           // DC_, EVPowerDeliveryParameter
constexpr unsigned dcOfEVSEStatus = 1;                         // AC_, DC_EVSEStatus, EVSEStatus

// The names whose values go into the string table, each its own partition:
// ServiceScope of the discovery request (body namespace) and of a service
// tag (data types namespace) are two names; Id is one unqualified attribute.
enum StringName : unsigned {
    // A string element must use the same enumerator on both sides. EXI can write a repeated value
    // as a reference into the partition of its name, and a wrong name would look it up among other
    // values. IdName serves ContractAuthenticationReq and SalesTariff alike.
    BodyServiceScopeName, ServiceScopeName, ServiceNameName, FaultMsgName, GenChallengeName, IdName,
    SalesTariffDescriptionName,
};

// The body's members (BodyElement and every message), sorted by name.
enum BodyMember : unsigned {
    // The enumerator's value is the message's place on the wire, so the order must not change and
    // messages without a template here still need their entry. SessionSetupReq is 29, and
    // BodyMemberCount comes out as 35, the size of the choice in body().
    BodyElement, CableCheckReq, CableCheckRes, CertificateInstallationReq, CertificateInstallationRes,
    CertificateUpdateReq, CertificateUpdateRes, ChargeParameterDiscoveryReq, ChargeParameterDiscoveryRes,
    ChargingStatusReq, ChargingStatusRes, ContractAuthenticationReq, ContractAuthenticationRes, CurrentDemandReq,
    CurrentDemandRes, MeteringReceiptReq, MeteringReceiptRes, PaymentDetailsReq, PaymentDetailsRes, PowerDeliveryReq,
    PowerDeliveryRes, PreChargeReq, PreChargeRes, ServiceDetailReq, ServiceDetailRes, ServiceDiscoveryReq,
    ServiceDiscoveryRes, ServicePaymentSelectionReq, ServicePaymentSelectionRes, SessionSetupReq, SessionSetupRes,
    SessionStopReq, SessionStopRes, WeldingDetectionReq, WeldingDetectionRes, BodyMemberCount,
};

// For an element whose content is just a list: it opens the inner Sequence, lets the caller's
// lambda fill it and closes it, so the inner end() cannot be forgotten. The lambdas take auto&
// because the Sequence type depends on the Side.
template <typename Side, typename Code>
void sequenceOf(Side& io, const ExiParticle* particles, size_t count, Code code)
{
    typename Side::Sequence s(io, particles, count);
    code(s);
    s.end();
}

// The number of literals goes along with the value because EXI writes an enumeration as its place
// among the literals, in a width that follows from their number.
template <typename Side> void responseCode(Side& io, DinResponseCodeType& v) { io.enumerationValue(v, dinResponseCodeLiterals); }
template <typename Side> void processing(Side& io, DinEVSEProcessingType& v) { io.enumerationValue(v, dinEVSEProcessingLiterals); }
// EXI writes a value from so small a range as its offset from the minimum, in as few bits as the
// range needs. -3 to 3 are seven values in 3 bits, so a multiplier of 2 goes out as 5. Changing a
// bound would change the format and not just a check.
template <typename Side> void multiplier(Side& io, int8_t& v) { io.rangedValue(v, -3, 3); }
// 101 values need 7 bits, which could also hold 101 to 127; those codes stand for no percentage.
template <typename Side> void percent(Side& io, int8_t& v) { io.rangedValue(v, 0, 100); }
template <typename Side> void unsignedByte(Side& io, uint8_t& v) { io.rangedValue(v, 0, 255); }

template <typename Side>
void physicalValue(Side& io, DinPhysicalValueType& v)
{
    // The index given to required() and optional() is the row in this table. Table, indexes and
    // order of calls belong together: a new element in the middle moves the rows after it, and
    // their indexes must follow.
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        multiplier(io, v.Multiplier);
    if (s.optional(1, v.Unit_isUsed))
        io.enumerationValue(v.Unit, dinUnitSymbolLiterals);
    // A value without bounds is an EXI integer, a sign followed by groups of seven bits, the
    // lowest first. 400 takes two groups, 16 and then 3, since 3 * 128 + 16 = 400.
    if (s.required(2))
        io.integerValue(v.Value);
    s.end();
}

template <typename Side>
void notification(Side& io, DinNotificationType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.enumerationValue(v.FaultCode, dinFaultCodeLiterals);
    if (s.optional(1, v.FaultMsg_isUsed))
        io.stringValue(v.FaultMsg, FaultMsgName);
    s.end();
}

template <typename Side>
void header(Side& io, DinMessageHeaderType& v)
{
    // The third row is the signature. It stays in the table although its content is not handled,
    // because an element that may come next counts among the possible events even when it is
    // absent.
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.binaryValue(v.SessionID);
    if (s.optional(1, v.Notification_isUsed))
        notification(io, v.Notification);
    // The flag starts as false and nothing in the document feeds it, so encoding writes no
    // signature. A received message that has one fails as unsupported, since its content could not
    // be stepped over to reach the body.
    bool signature = false;
    if (s.optional(2, signature))
        io.fail(EXI_UNSUPPORTED);
    s.end();
}

template <typename Side>
void dcEVStatus(Side& io, DinDC_EVStatusType& v)
{
    // After EVReady the next element can be EVCabinConditioning, EVRESSConditioning or
    // EVErrorCode. Which event stands for which follows from the order of these rows, so a flag
    // marked wrongly as required would shift the reading of what follows.
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiOptional, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.booleanValue(v.EVReady);
    if (s.optional(1, v.EVCabinConditioning_isUsed))
        io.booleanValue(v.EVCabinConditioning);
    if (s.optional(2, v.EVRESSConditioning_isUsed))
        io.booleanValue(v.EVRESSConditioning);
    if (s.required(3))
        io.enumerationValue(v.EVErrorCode, dinDC_EVErrorCodeLiterals);
    if (s.required(4))
        percent(io, v.EVRESSSOC);
    s.end();
}

template <typename Side>
void dcEVSEStatus(Side& io, DinDC_EVSEStatusType& v)
{
    // The sequence begins with an optional element, so the first event already chooses between
    // EVSEIsolationStatus and EVSEStatusCode.
    static constexpr ExiParticle content[] = {exiOptional, exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.optional(0, v.EVSEIsolationStatus_isUsed))
        io.enumerationValue(v.EVSEIsolationStatus, dinIsolationLevelLiterals);
    if (s.required(1))
        io.enumerationValue(v.EVSEStatusCode, dinDC_EVSEStatusCodeLiterals);
    if (s.required(2))
        io.unsignedValue(v.NotificationMaxDelay);
    if (s.required(3))
        io.enumerationValue(v.EVSENotification, dinEVSENotificationLiterals);
    s.end();
}

// A sequence of one required DC_EVSEStatus under its group's member.
template <typename Side>
void evseStatusMember(typename Side::Sequence& s, Side& io, size_t particle, DinDC_EVSEStatusType& v)
{
    // Works inside the Sequence the caller has open: it neither opens nor ends one. The caller's
    // table needs a {1, 1, 3} row at this index, and the caller still has to call end().
    if (s.required(particle, dcOfEVSEStatus))
        dcEVSEStatus(io, v);
}

template <typename Side>
void sessionSetupReq(Side& io, DinSessionSetupReqType& v)
{
    static constexpr ExiParticle content[] = {exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.binaryValue(v.EVCCID);
    s.end();
}

template <typename Side>
void sessionSetupRes(Side& io, DinSessionSetupResType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    if (s.required(1))
        io.binaryValue(v.EVSEID);
    if (s.optional(2, v.DateTimeNow_isUsed))
        io.integerValue(v.DateTimeNow);
    s.end();
}

template <typename Side>
void serviceDiscoveryReq(Side& io, DinServiceDiscoveryReqType& v)
{
    // With both elements optional, a request with no content is valid, and the sequence then goes
    // straight to its end.
    static constexpr ExiParticle content[] = {exiOptional, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.optional(0, v.ServiceScope_isUsed))
        io.stringValue(v.ServiceScope, BodyServiceScopeName);
    if (s.optional(1, v.ServiceCategory_isUsed))
        io.enumerationValue(v.ServiceCategory, dinServiceCategoryLiterals);
    s.end();
}

template <typename Side>
void serviceTag(Side& io, DinServiceTagType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.unsignedValue(v.ServiceID);
    if (s.optional(1, v.ServiceName_isUsed))
        io.stringValue(v.ServiceName, ServiceNameName);
    if (s.required(2))
        io.enumerationValue(v.ServiceCategory, dinServiceCategoryLiterals);
    if (s.optional(3, v.ServiceScope_isUsed))
        io.stringValue(v.ServiceScope, ServiceScopeName);
    s.end();
}

template <typename Side>
void service(Side& io, DinServiceType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        serviceTag(io, v.ServiceTag);
    if (s.required(1))
        io.booleanValue(v.FreeService);
    s.end();
}

// ServiceType's content extended by the energy transfer type.
template <typename Side>
void serviceCharge(Side& io, DinServiceChargeType& v)
{
    // The first two rows repeat those of service() instead of calling it, because service() ends
    // its own Sequence and would leave no place for the third element.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        serviceTag(io, v.ServiceTag);
    if (s.required(1))
        io.booleanValue(v.FreeService);
    if (s.required(2))
        io.enumerationValue(v.EnergyTransferType, dinEVSESupportedEnergyTransferLiterals);
    s.end();
}

template <typename Side>
void serviceDiscoveryRes(Side& io, DinServiceDiscoveryResType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiOptional};
    // One table serves both PaymentOptions and ServiceList, as each is an element holding one or
    // more entries of a single kind.
    static constexpr ExiParticle list[] = {unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    // PaymentOptions is an element of its own around the list, so it gets an inner Sequence; the
    // outer one goes on at row 2 when that has ended.
    if (s.required(1)) {
        sequenceOf(io, list, 1, [&](auto& options) {
            options.repeated(0, v.PaymentOptions.PaymentOption,
                             [&](DinPaymentOptionType& item) { io.enumerationValue(item, dinPaymentOptionLiterals); });
        });
    }
    if (s.required(2))
        serviceCharge(io, v.ChargeService);
    // The list itself may be left out, but once it is there its table asks for at least one
    // service. No services therefore means a cleared flag, not a used list of length 0.
    if (s.optional(3, v.ServiceList_isUsed)) {
        sequenceOf(io, list, 1, [&](auto& services) {
            services.repeated(0, v.ServiceList.Service, [&](DinServiceType& item) { service(io, item); });
        });
    }
    s.end();
}

template <typename Side>
void selectedService(Side& io, DinSelectedServiceType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.unsignedValue(v.ServiceID);
    if (s.optional(1, v.ParameterSetID_isUsed))
        io.integerValue(v.ParameterSetID);
    s.end();
}

template <typename Side>
void servicePaymentSelectionReq(Side& io, DinServicePaymentSelectionReqType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired};
    static constexpr ExiParticle list[] = {unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.enumerationValue(v.SelectedPaymentOption, dinPaymentOptionLiterals);
    // SelectedServiceList is required and its list starts at one entry, so the grammar has no form
    // of this request without a selected service.
    if (s.required(1)) {
        sequenceOf(io, list, 1, [&](auto& services) {
            services.repeated(0, v.SelectedServiceList.SelectedService,
                              [&](DinSelectedServiceType& item) { selectedService(io, item); });
        });
    }
    s.end();
}

// Takes the field and not its message, so that ServicePaymentSelectionRes and SessionStopRes, two
// separate types, can share it.
template <typename Side>
void responseCodeOnly(Side& io, DinResponseCodeType& v)
{
    static constexpr ExiParticle content[] = {exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v);
    s.end();
}

template <typename Side>
void contractAuthenticationReq(Side& io, DinContractAuthenticationReqType& v)
{
    // The Id attribute comes before the content.
    static constexpr ExiParticle content[] = {exiOptional, exiOptional};
    typename Side::Sequence s(io, content);
    // An attribute takes a row like an element does, but EXI puts its value directly at the event,
    // without the characters and end events of an element's text. That is why it goes through
    // attributeString() and not stringValue().
    if (s.optional(0, v.Id_isUsed))
        io.attributeString(v.Id, IdName);
    if (s.optional(1, v.GenChallenge_isUsed))
        io.stringValue(v.GenChallenge, GenChallengeName);
    s.end();
}

template <typename Side>
void contractAuthenticationRes(Side& io, DinContractAuthenticationResType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    if (s.required(1))
        processing(io, v.EVSEProcessing);
    s.end();
}

template <typename Side>
void dcEVChargeParameter(Side& io, DinDC_EVChargeParameterType& v)
{
    // After EVMaximumVoltageLimit four optional elements follow in a row, so from there the next
    // event is one of those four or the end of the sequence.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiRequired,
                                              exiOptional, exiOptional, exiOptional, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVStatus(io, v.DC_EVStatus);
    if (s.required(1))
        physicalValue(io, v.EVMaximumCurrentLimit);
    if (s.optional(2, v.EVMaximumPowerLimit_isUsed))
        physicalValue(io, v.EVMaximumPowerLimit);
    if (s.required(3))
        physicalValue(io, v.EVMaximumVoltageLimit);
    if (s.optional(4, v.EVEnergyCapacity_isUsed))
        physicalValue(io, v.EVEnergyCapacity);
    if (s.optional(5, v.EVEnergyRequest_isUsed))
        physicalValue(io, v.EVEnergyRequest);
    if (s.optional(6, v.FullSOC_isUsed))
        percent(io, v.FullSOC);
    if (s.optional(7, v.BulkSOC_isUsed))
        percent(io, v.BulkSOC);
    s.end();
}

template <typename Side>
void chargeParameterDiscoveryReq(Side& io, DinChargeParameterDiscoveryReqType& v)
{
    // Row 1 is one place where three elements could stand. The member index 1 passed with it says
    // that DC_EVChargeParameter is meant, and the template that follows must be the one for that
    // member.
    static constexpr ExiParticle content[] = {exiRequired, {1, 1, 3}};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.enumerationValue(v.EVRequestedEnergyTransferType, dinEVRequestedEnergyTransferLiterals);
    if (s.required(1, dcOfEVChargeParameter))
        dcEVChargeParameter(io, v.DC_EVChargeParameter);
    s.end();
}

template <typename Side>
void relativeTimeInterval(Side& io, DinRelativeTimeIntervalType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.unsignedValue(v.start);
    if (s.optional(1, v.duration_isUsed))
        io.unsignedValue(v.duration);
    s.end();
}

// EntryType's TimeInterval extended by PMax.
template <typename Side>
void pMaxScheduleEntry(Side& io, DinPMaxScheduleEntryType& v)
{
    // The inherited interval comes before PMax, as in EXI the base type's content precedes what an
    // extension adds. Its row counts two members, RelativeTimeInterval as 0 and TimeInterval as 1.
    static constexpr ExiParticle content[] = {{1, 1, 2}, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0, relativeTimeIntervalOfTimeInterval))
        relativeTimeInterval(io, v.RelativeTimeInterval);
    if (s.required(1))
        io.integerValue(v.PMax);
    s.end();
}

template <typename Side>
void pMaxSchedule(Side& io, DinPMaxScheduleType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.integerValue(v.PMaxScheduleID);
    // The entries follow PMaxScheduleID directly, with no element around them. They are therefore
    // a row of this table, unlike the lists that need sequenceOf().
    s.repeated(1, v.PMaxScheduleEntry, [&](DinPMaxScheduleEntryType& item) { pMaxScheduleEntry(io, item); });
    s.end();
}

template <typename Side>
void cost(Side& io, DinCostType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.enumerationValue(v.costKind, dinCostKindLiterals);
    if (s.required(1))
        io.unsignedValue(v.amount);
    if (s.optional(2, v.amountMultiplier_isUsed))
        multiplier(io, v.amountMultiplier);
    s.end();
}

template <typename Side>
void consumptionCost(Side& io, DinConsumptionCostType& v)
{
    // Costs may be missing altogether: an empty list needs no flag, because its number of entries
    // already says so.
    static constexpr ExiParticle content[] = {exiRequired, optionalList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.unsignedValue(v.startValue);
    s.repeated(1, v.Cost, [&](DinCostType& item) { cost(io, item); });
    s.end();
}

template <typename Side>
void salesTariffEntry(Side& io, DinSalesTariffEntryType& v)
{
    static constexpr ExiParticle content[] = {{1, 1, 2}, exiRequired, optionalList};
    typename Side::Sequence s(io, content);
    if (s.required(0, relativeTimeIntervalOfTimeInterval))
        relativeTimeInterval(io, v.RelativeTimeInterval);
    if (s.required(1))
        unsignedByte(io, v.EPriceLevel);
    s.repeated(2, v.ConsumptionCost, [&](DinConsumptionCostType& item) { consumptionCost(io, item); });
    s.end();
}

template <typename Side>
void salesTariff(Side& io, DinSalesTariffType& v)
{
    // The Id attribute comes before the content.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiRequired, unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.attributeString(v.Id, IdName);
    if (s.required(1))
        io.integerValue(v.SalesTariffID);
    if (s.optional(2, v.SalesTariffDescription_isUsed))
        io.stringValue(v.SalesTariffDescription, SalesTariffDescriptionName);
    if (s.required(3))
        unsignedByte(io, v.NumEPriceLevels);
    // Tariff entries hold consumption costs, which in turn hold costs. At each level the item's
    // template ends its own Sequence before the next item of the list above begins.
    s.repeated(4, v.SalesTariffEntry, [&](DinSalesTariffEntryType& item) { salesTariffEntry(io, item); });
    s.end();
}

template <typename Side>
void saScheduleTuple(Side& io, DinSAScheduleTupleType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.integerValue(v.SAScheduleTupleID);
    if (s.required(1))
        pMaxSchedule(io, v.PMaxSchedule);
    if (s.optional(2, v.SalesTariff_isUsed))
        salesTariff(io, v.SalesTariff);
    s.end();
}

template <typename Side>
void dcEVSEChargeParameter(Side& io, DinDC_EVSEChargeParameterType& v)
{
    // Rows 2, 6 and 8 may be missing. After EVSEMinimumVoltageLimit the next event tells
    // EVSECurrentRegulationTolerance from EVSEPeakCurrentRipple, and after the ripple it tells a
    // last element from the end.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiRequired, exiRequired,
                                              exiRequired, exiOptional, exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVSEStatus(io, v.DC_EVSEStatus);
    if (s.required(1))
        physicalValue(io, v.EVSEMaximumCurrentLimit);
    if (s.optional(2, v.EVSEMaximumPowerLimit_isUsed))
        physicalValue(io, v.EVSEMaximumPowerLimit);
    if (s.required(3))
        physicalValue(io, v.EVSEMaximumVoltageLimit);
    if (s.required(4))
        physicalValue(io, v.EVSEMinimumCurrentLimit);
    if (s.required(5))
        physicalValue(io, v.EVSEMinimumVoltageLimit);
    if (s.optional(6, v.EVSECurrentRegulationTolerance_isUsed))
        physicalValue(io, v.EVSECurrentRegulationTolerance);
    if (s.required(7))
        physicalValue(io, v.EVSEPeakCurrentRipple);
    if (s.optional(8, v.EVSEEnergyToBeDelivered_isUsed))
        physicalValue(io, v.EVSEEnergyToBeDelivered);
    s.end();
}

template <typename Side>
void chargeParameterDiscoveryRes(Side& io, DinChargeParameterDiscoveryResType& v)
{
    // The schedule list and the charge parameter are both required, whatever EVSEProcessing says:
    // the grammar has no shorter form for a charger that is still busy. The list needs at least
    // one tuple as well.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, {1, 1, 2}, {1, 1, 3}};
    static constexpr ExiParticle list[] = {unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    if (s.required(1))
        processing(io, v.EVSEProcessing);
    if (s.required(2, scheduleListOfSASchedules)) {
        sequenceOf(io, list, 1, [&](auto& tuples) {
            tuples.repeated(0, v.SAScheduleList.SAScheduleTuple, [&](DinSAScheduleTupleType& item) { saScheduleTuple(io, item); });
        });
    }
    if (s.required(3, dcOfEVSEChargeParameter))
        dcEVSEChargeParameter(io, v.DC_EVSEChargeParameter);
    s.end();
}

template <typename Side>
void profileEntry(Side& io, DinProfileEntryType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.unsignedValue(v.ChargingProfileEntryStart);
    if (s.required(1))
        io.integerValue(v.ChargingProfileEntryMaxPower);
    s.end();
}

template <typename Side>
void chargingProfile(Side& io, DinChargingProfileType& v)
{
    // The profile's entries need at least one item. A request without a profile clears
    // ChargingProfile_isUsed in powerDeliveryReq() instead.
    static constexpr ExiParticle content[] = {exiRequired, unboundedList};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.integerValue(v.SAScheduleTupleID);
    s.repeated(1, v.ProfileEntry, [&](DinProfileEntryType& item) { profileEntry(io, item); });
    s.end();
}

template <typename Side>
void dcEVPowerDeliveryParameter(Side& io, DinDC_EVPowerDeliveryParameterType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVStatus(io, v.DC_EVStatus);
    if (s.optional(1, v.BulkChargingComplete_isUsed))
        io.booleanValue(v.BulkChargingComplete);
    if (s.required(2))
        io.booleanValue(v.ChargingComplete);
    s.end();
}

template <typename Side>
void powerDeliveryReq(Side& io, DinPowerDeliveryReqType& v)
{
    // The last row is an optional place for one of two elements: the least number of occurrences
    // is 0 and the member count 2.
    static constexpr ExiParticle content[] = {exiRequired, exiOptional, {0, 1, 2}};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.booleanValue(v.ReadyToChargeState);
    if (s.optional(1, v.ChargingProfile_isUsed))
        chargingProfile(io, v.ChargingProfile);
    // Presence and member are two separate questions here, so the call takes the flag as well as
    // the place in the group, which is 0 for DC_EVPowerDeliveryParameter.
    if (s.optional(2, v.DC_EVPowerDeliveryParameter_isUsed, dcOfEVPowerDeliveryParameter))
        dcEVPowerDeliveryParameter(io, v.DC_EVPowerDeliveryParameter);
    s.end();
}

template <typename Side>
void powerDeliveryRes(Side& io, DinPowerDeliveryResType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, {1, 1, 3}};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    evseStatusMember(s, io, 1, v.DC_EVSEStatus);
    s.end();
}

// CableCheckReq and WeldingDetectionReq: a DC_EVStatus alone.
template <typename Side>
void evStatusOnly(Side& io, DinDC_EVStatusType& v)
{
    static constexpr ExiParticle content[] = {exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVStatus(io, v);
    s.end();
}

template <typename Side>
void cableCheckRes(Side& io, DinCableCheckResType& v)
{
    // DC_EVSEStatus is named directly in this message and takes a plain required row. In
    // PowerDeliveryRes it stands for a group of three, so evseStatusMember() does not fit here:
    // its member index would have no group to refer to.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    if (s.required(1))
        dcEVSEStatus(io, v.DC_EVSEStatus);
    if (s.required(2))
        processing(io, v.EVSEProcessing);
    s.end();
}

template <typename Side>
void preChargeReq(Side& io, DinPreChargeReqType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVStatus(io, v.DC_EVStatus);
    if (s.required(1))
        physicalValue(io, v.EVTargetVoltage);
    if (s.required(2))
        physicalValue(io, v.EVTargetCurrent);
    s.end();
}

// PreChargeRes and WeldingDetectionRes share their content.
template <typename Side>
void statusAndPresentVoltage(Side& io, DinResponseCodeType& code, DinDC_EVSEStatusType& status,
                             DinPhysicalValueType& presentVoltage)
{
    // The fields come in one by one because the two messages are separate structs with the same
    // three elements in the same order.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, code);
    if (s.required(1))
        dcEVSEStatus(io, status);
    if (s.required(2))
        physicalValue(io, presentVoltage);
    s.end();
}

template <typename Side>
void currentDemandReq(Side& io, DinCurrentDemandReqType& v)
{
    // After EVTargetCurrent five elements can come next: four optional ones and ChargingComplete.
    // If BulkChargingComplete is the first one used, it is number 3 counting from 0, and the three
    // limits before it are passed over without a trace of their own in the stream.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiOptional, exiOptional,
                                              exiOptional, exiRequired, exiOptional, exiOptional, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        dcEVStatus(io, v.DC_EVStatus);
    if (s.required(1))
        physicalValue(io, v.EVTargetCurrent);
    if (s.optional(2, v.EVMaximumVoltageLimit_isUsed))
        physicalValue(io, v.EVMaximumVoltageLimit);
    if (s.optional(3, v.EVMaximumCurrentLimit_isUsed))
        physicalValue(io, v.EVMaximumCurrentLimit);
    if (s.optional(4, v.EVMaximumPowerLimit_isUsed))
        physicalValue(io, v.EVMaximumPowerLimit);
    if (s.optional(5, v.BulkChargingComplete_isUsed))
        io.booleanValue(v.BulkChargingComplete);
    if (s.required(6))
        io.booleanValue(v.ChargingComplete);
    if (s.optional(7, v.RemainingTimeToFullSoC_isUsed))
        physicalValue(io, v.RemainingTimeToFullSoC);
    if (s.optional(8, v.RemainingTimeToBulkSoC_isUsed))
        physicalValue(io, v.RemainingTimeToBulkSoC);
    // The target voltage closes the message although the target current is its second element. The
    // two must not be brought together here, since the order is the schema's.
    if (s.required(9))
        physicalValue(io, v.EVTargetVoltage);
    s.end();
}

template <typename Side>
void currentDemandRes(Side& io, DinCurrentDemandResType& v)
{
    // Seven required elements come first and the three limits last, so the message may end after
    // EVSEPowerLimitAchieved or after whichever limit is the last one used.
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiRequired, exiRequired,
                                              exiRequired, exiRequired, exiOptional, exiOptional, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        responseCode(io, v.ResponseCode);
    if (s.required(1))
        dcEVSEStatus(io, v.DC_EVSEStatus);
    if (s.required(2))
        physicalValue(io, v.EVSEPresentVoltage);
    if (s.required(3))
        physicalValue(io, v.EVSEPresentCurrent);
    if (s.required(4))
        io.booleanValue(v.EVSECurrentLimitAchieved);
    if (s.required(5))
        io.booleanValue(v.EVSEVoltageLimitAchieved);
    if (s.required(6))
        io.booleanValue(v.EVSEPowerLimitAchieved);
    if (s.optional(7, v.EVSEMaximumVoltageLimit_isUsed))
        physicalValue(io, v.EVSEMaximumVoltageLimit);
    if (s.optional(8, v.EVSEMaximumCurrentLimit_isUsed))
        physicalValue(io, v.EVSEMaximumCurrentLimit);
    if (s.optional(9, v.EVSEMaximumPowerLimit_isUsed))
        physicalValue(io, v.EVSEMaximumPowerLimit);
    s.end();
}

template <typename Side>
void emptyContent(Side& io)
{
    // A message without fields still has an end to write or read, so it runs through a Sequence
    // with no rows instead of being skipped.
    typename Side::Sequence s(io, nullptr, 0);
    s.end();
}

// The messages this codec knows: their place among the body's members and
// their flag in the document.
struct BodyMessage
{
    BodyMember member;
    // A pointer to member, not to a flag of one document: the same table lets usedMember() read
    // the flags and setUsed() write them in whichever body they are given.
    bool DinBodyType::*isUsed;
};

// A message needs a row here and a case in message(). Without the row its flag would be neither
// seen when encoding nor set when decoding. The order of the rows is free, because lookups compare
// the member.
constexpr BodyMessage bodyMessages[] = {
    {SessionSetupReq, &DinBodyType::SessionSetupReq_isUsed},
    {SessionSetupRes, &DinBodyType::SessionSetupRes_isUsed},
    {ServiceDiscoveryReq, &DinBodyType::ServiceDiscoveryReq_isUsed},
    {ServiceDiscoveryRes, &DinBodyType::ServiceDiscoveryRes_isUsed},
    {ServicePaymentSelectionReq, &DinBodyType::ServicePaymentSelectionReq_isUsed},
    {ServicePaymentSelectionRes, &DinBodyType::ServicePaymentSelectionRes_isUsed},
    {ContractAuthenticationReq, &DinBodyType::ContractAuthenticationReq_isUsed},
    {ContractAuthenticationRes, &DinBodyType::ContractAuthenticationRes_isUsed},
    {ChargeParameterDiscoveryReq, &DinBodyType::ChargeParameterDiscoveryReq_isUsed},
    {ChargeParameterDiscoveryRes, &DinBodyType::ChargeParameterDiscoveryRes_isUsed},
    {CableCheckReq, &DinBodyType::CableCheckReq_isUsed},
    {CableCheckRes, &DinBodyType::CableCheckRes_isUsed},
    {PreChargeReq, &DinBodyType::PreChargeReq_isUsed},
    {PreChargeRes, &DinBodyType::PreChargeRes_isUsed},
    {PowerDeliveryReq, &DinBodyType::PowerDeliveryReq_isUsed},
    {PowerDeliveryRes, &DinBodyType::PowerDeliveryRes_isUsed},
    {CurrentDemandReq, &DinBodyType::CurrentDemandReq_isUsed},
    {CurrentDemandRes, &DinBodyType::CurrentDemandRes_isUsed},
    {WeldingDetectionReq, &DinBodyType::WeldingDetectionReq_isUsed},
    {WeldingDetectionRes, &DinBodyType::WeldingDetectionRes_isUsed},
    {SessionStopReq, &DinBodyType::SessionStopReq_isUsed},
    {SessionStopRes, &DinBodyType::SessionStopRes_isUsed},
};

template <typename Side>
void message(Side& io, unsigned member, DinBodyType& v)
{
    // The member comes from usedMember() when encoding and from the stream when decoding. In both
    // cases the body's element has already been chosen, and what runs here is its content.
    switch (member) {
    case SessionSetupReq: sessionSetupReq(io, v.SessionSetupReq); break;
    case SessionSetupRes: sessionSetupRes(io, v.SessionSetupRes); break;
    case ServiceDiscoveryReq: serviceDiscoveryReq(io, v.ServiceDiscoveryReq); break;
    case ServiceDiscoveryRes: serviceDiscoveryRes(io, v.ServiceDiscoveryRes); break;
    case ServicePaymentSelectionReq: servicePaymentSelectionReq(io, v.ServicePaymentSelectionReq); break;
    case ServicePaymentSelectionRes: responseCodeOnly(io, v.ServicePaymentSelectionRes.ResponseCode); break;
    case ContractAuthenticationReq: contractAuthenticationReq(io, v.ContractAuthenticationReq); break;
    case ContractAuthenticationRes: contractAuthenticationRes(io, v.ContractAuthenticationRes); break;
    case ChargeParameterDiscoveryReq: chargeParameterDiscoveryReq(io, v.ChargeParameterDiscoveryReq); break;
    case ChargeParameterDiscoveryRes: chargeParameterDiscoveryRes(io, v.ChargeParameterDiscoveryRes); break;
    case CableCheckReq: evStatusOnly(io, v.CableCheckReq.DC_EVStatus); break;
    case CableCheckRes: cableCheckRes(io, v.CableCheckRes); break;
    case PreChargeReq: preChargeReq(io, v.PreChargeReq); break;
    case PreChargeRes:
        statusAndPresentVoltage(io, v.PreChargeRes.ResponseCode, v.PreChargeRes.DC_EVSEStatus, v.PreChargeRes.EVSEPresentVoltage);
        break;
    case PowerDeliveryReq: powerDeliveryReq(io, v.PowerDeliveryReq); break;
    case PowerDeliveryRes: powerDeliveryRes(io, v.PowerDeliveryRes); break;
    case CurrentDemandReq: currentDemandReq(io, v.CurrentDemandReq); break;
    case CurrentDemandRes: currentDemandRes(io, v.CurrentDemandRes); break;
    case WeldingDetectionReq: evStatusOnly(io, v.WeldingDetectionReq.DC_EVStatus); break;
    case WeldingDetectionRes:
        statusAndPresentVoltage(io, v.WeldingDetectionRes.ResponseCode, v.WeldingDetectionRes.DC_EVSEStatus,
                                v.WeldingDetectionRes.EVSEPresentVoltage);
        break;
    case SessionStopReq: emptyContent(io); break;
    case SessionStopRes: responseCodeOnly(io, v.SessionStopRes.ResponseCode); break;
    // Reached for members that have a place in the enumeration but no template, such as
    // MeteringReceiptReq. EXI gives no length for an element, so unknown content cannot be skipped
    // and the run has to fail.
    default: io.fail(EXI_UNSUPPORTED); break;
    }
}

// Which message the document holds: at most one.
bool usedMember(const DinBodyType& v, unsigned* member, bool* used)
{
    *used = false;
    for (const BodyMessage& candidate : bodyMessages) {
        if (!(v.*candidate.isUsed))
            continue;
        // A second flag makes the document ambiguous, so the search stops; body() turns this into
        // EXI_BAD_DOCUMENT.
        if (*used)
            return false;
        *used = true;
        *member = candidate.member;
    }
    // No flag at all is not an error: used is then false, member keeps the caller's value, and the
    // body is written empty.
    return true;
}

void setUsed(DinBodyType& v, unsigned member)
{
    // Goes over the whole table and not just the matching row, so that a flag left from an earlier
    // decode into the same document is cleared too.
    for (const BodyMessage& candidate : bodyMessages)
        v.*candidate.isUsed = candidate.member == member;
}

template <typename Side>
void body(Side& io, DinBodyType& v)
{
    // One place for one of 35 elements, and it may stay empty.
    static constexpr ExiParticle content[] = {{0, 1, BodyMemberCount}};
    typename Side::Sequence s(io, content);
    unsigned member = BodyElement;
    bool used = false;
    // The flags count when encoding. On the decoding side the test stops at its first half, since
    // the flags could still be those of an earlier message. After fail() the run goes on, and
    // encode() returns the error at the end.
    if (!Side::decoding && !usedMember(v, &member, &used))
        io.fail(EXI_BAD_DOCUMENT);
    if (s.choice(0, member, used)) {
        // Until choice() has read the stream, member is just the starting value, so the flags are
        // set here and not earlier. For a member without a row setUsed() clears them all, and
        // message() then fails.
        if (Side::decoding)
            setUsed(v, member);
        message(io, member, v);
    } else if (Side::decoding) {
        // BodyMemberCount is one past the last member and matches no row, so this clears every
        // flag for an empty body.
        setUsed(v, BodyMemberCount);
    }
    s.end();
}

template <typename Side>
void v2gMessage(Side& io, DinV2G_MessageType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        header(io, v.Header);
    if (s.required(1))
        body(io, v.Body);
    s.end();
}
}

int DinCodec::encode(const DinExiDocument& document, uint8_t* buffer, size_t capacity, size_t* position)
{
    // Comes before the writer exists, so neither the buffer nor the position is touched.
    if (!document.V2G_Message_isUsed)
        return EXI_BAD_DOCUMENT;
    ExiPrimitiveWriter writer(buffer, capacity, *position);
    writer.writeHeader();
    writer.writeEventCode(documentEventWidth, documentV2G_Message);
    ExiEncodeSide io(writer);
    // The sides share one grammar; the encoding side only reads the document.
    v2gMessage(io, const_cast<DinV2G_MessageType&>(document.V2G_Message));
    // The position moves only if the whole message was written. After a failure the buffer may
    // hold the beginning of one, which the caller must not send.
    if (writer.ok())
        *position = writer.bytePosition();
    return writer.error();
}

int DinCodec::decode(const uint8_t* buffer, size_t length, size_t* position, DinExiDocument* document)
{
    // Cleared first, so that whichever return is taken on the way leaves the document marked as
    // unused.
    document->V2G_Message_isUsed = false;
    ExiPrimitiveReader reader(buffer, length, *position);
    reader.readHeader();
    // Every other global element of the schema set is a valid start this
    // codec does not read.
    if (reader.readNBitUnsigned(documentEventWidth) != documentV2G_Message)
        reader.fail(EXI_UNSUPPORTED);
    // One test for both the EXI header and the event code. It has to come before the grammar runs,
    // as another global element's content would otherwise be read as a V2G_Message.
    if (!reader.ok())
        return reader.error();
    ExiDecodeSide io(reader);
    v2gMessage(io, document->V2G_Message);
    // By now the header and the body's flags may already be filled in. They mean nothing while
    // V2G_Message_isUsed is false, so callers have to look at that flag or the returned code
    // first.
    if (!reader.ok())
        return reader.error();
    // Set last, when the complete message has been read without an error.
    document->V2G_Message_isUsed = true;
    *position = reader.bytePosition();
    return EXI_OK;
}
