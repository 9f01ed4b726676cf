/*
 * Moves the fields of one message between an Iso1 document and an EXI stream, writing or reading
 * as Side decides. v2gMessage() is the entry; body() picks the message through member(),
 * bodyMessage() passes it to its own function, and that descends into the shared types. Each
 * function opens a Sequence over its particle table, asks for the particles by index in ascending
 * order, moves a value when the Sequence says it is there, and closes with end(). Failures go into
 * io and are not returned, so the caller checks the writer or reader afterwards.
 */
#pragma once

#include "drivers/exi/ExiError.h"
#include "drivers/exi/ExiParticle.h"
#include "drivers/exi/Iso1Document.h"

// The ISO 15118-2 message grammar, written once for both directions: Side is
// ExiEncodeSide or ExiDecodeSide. Each function walks one schema type's
// particles in schema order. A substitution group counts its members as the
// stream does: alphabetically, the abstract head among them (an abstract
// head is never taken: EXI_UNSUPPORTED).
template <typename Side>
class Iso1Grammar
{
public:
    using Sequence = typename Side::Sequence;

    // The schema set's 80 global elements alphabetically, then SE(*):
    // V2G_Message is the 77th.
    static constexpr unsigned rootProductions = 81;
    // Event codes count from zero, so the 77th production has code 76. The 81 productions take 7
    // bits.
    static constexpr unsigned v2gMessageRoot = 76;

    // The names whose values go into the string table, a partition each.
    // A name is namespace and local name: EVSEID of both messages is one,
    // ServiceScope of the discovery request (body) and of a service (data
    // types) are two, and so is the qualified Id of AuthorizationReq and of
    // SalesTariff.
    enum StringName : unsigned {
        // The order is free: the numbers tell the partitions of one stream apart and are not sent
        // themselves.
        BodyServiceScopeName, ServiceScopeName, ServiceNameName, EvseIdName, FaultMsgName, MeterIdName,
        SalesTariffDescriptionName, BodyIdName, DataTypesIdName,
    };

    // Runs after the caller has coded the root's event. Writing, m is left unchanged; reading, it
    // has to be cleared beforehand, as absent elements are not reset here.
    static void v2gMessage(Side& io, Iso1V2G_Message& m)
    {
        // The index given to required() or optional() is the position in this table, so table and
        // calls change together. It is static because ExiSequenceState points at its particles and
        // does not copy them.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            header(io, m.Header);
        if (s.required(1))
            body(io, m.Body);
        // Needed even after a required last particle: with strict off the end element shares the
        // first level with the escape, so it takes a bit of its own.
        s.end();
    }

private:
    // One member of a substitution group or choice: flags[i] marks
    // alternative i in the document (null: one this codec does not take).
    // Says whether one is there and which.
    template <size_t N>
    static bool member(Side& io, Sequence& s, size_t particle, bool* const (&flags)[N], bool required,
                       unsigned* which)
    {
        // Writing, these two carry the choice into choice(); reading, they bring back what the
        // stream holds.
        unsigned alternative = 0;
        bool used = false;
        // The flags are input on the writing side alone. With {false, true, null} the loop ends
        // with alternative 1 and count 1. Null entries are skipped, so a member this codec does
        // not take cannot be chosen.
        if (!Side::decoding) {
            unsigned count = 0;
            for (unsigned i = 0; i < N; ++i) {
                if (flags[i] && *flags[i]) {
                    alternative = i;
                    ++count;
                }
            }
            // Two set flags are an error in any case, none only where the schema requires a
            // member.
            if (count > 1 || (required && count == 0)) {
                io.fail(EXI_BAD_DOCUMENT);
                return false;
            }
            used = count == 1;
        }
        if (!s.choice(particle, alternative, used)) {
            // An absent optional member is a normal result. Writing, a missing required one has
            // already been refused above.
            if (Side::decoding && required)
                io.fail(EXI_UNSUPPORTED);
            return false;
        }
        if (Side::decoding) {
            // The range test has to come first, as flags has just N entries. The null test then
            // catches abstract heads and messages without a handler, such as code 2 of the body.
            if (alternative >= N || !flags[alternative]) {
                io.fail(EXI_UNSUPPORTED);
                return false;
            }
            *flags[alternative] = true;
        }
        *which = alternative;
        // From here *which names a non-null entry of flags. A false return leaves *which as it
        // was, so callers look at it only after true.
        return true;
    }

    // The header comes before the body in the stream and is walked even when the body is empty.
    static void header(Side& io, Iso1MessageHeaderType& h)
    {
        // SessionID, Notification, Signature: nothing is signed with external
        // payment, and a signature is refused.
        static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.binaryValue(h.SessionID);
        if (s.optional(1, h.Notification_isUsed))
            notification(io, h.Notification);
        bool signature = false;
        if (s.optional(2, signature))
            io.fail(EXI_UNSUPPORTED);
        s.end();
    }

    static void notification(Side& io, Iso1NotificationType& n)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(n.FaultCode, iso1FaultCodeCount);
        // The text is optional and comes after the code; its value goes into a partition of its
        // own.
        if (s.optional(1, n.FaultMsg_isUsed))
            io.stringValue(n.FaultMsg, FaultMsgName);
        s.end();
    }

    // The body's one particle: the 34 messages and the abstract BodyElement,
    // alphabetically; null where this codec takes no such message.
    static void body(Side& io, Iso1BodyType& b)
    {
        // The three numbers are minOccurs, maxOccurs and alternatives. The 35 alternatives get
        // codes 0 to 34 and the end of an empty body code 35; with the escape that makes 37
        // productions, or 6 bits.
        static constexpr ExiParticle content[] = {{0, 1, 35}};
        Sequence s(io, content);
        // The position in this array is the message's event code and the case number in
        // bodyMessage(). Removing a null would renumber each message after it: without
        // BodyElement, CableCheckReq would be sent as 2 and not 3.
        bool* const messages[35] = {
            &b.AuthorizationReq_isUsed, &b.AuthorizationRes_isUsed, nullptr, // BodyElement
            &b.CableCheckReq_isUsed, &b.CableCheckRes_isUsed,
            nullptr, nullptr, nullptr, nullptr, // CertificateInstallation, CertificateUpdate
            &b.ChargeParameterDiscoveryReq_isUsed, &b.ChargeParameterDiscoveryRes_isUsed,
            nullptr, nullptr, // ChargingStatus
            &b.CurrentDemandReq_isUsed, &b.CurrentDemandRes_isUsed,
            nullptr, nullptr, nullptr, nullptr, // MeteringReceipt, PaymentDetails
            &b.PaymentServiceSelectionReq_isUsed, &b.PaymentServiceSelectionRes_isUsed,
            &b.PowerDeliveryReq_isUsed, &b.PowerDeliveryRes_isUsed,
            &b.PreChargeReq_isUsed, &b.PreChargeRes_isUsed,
            nullptr, nullptr, // ServiceDetail
            &b.ServiceDiscoveryReq_isUsed, &b.ServiceDiscoveryRes_isUsed,
            &b.SessionSetupReq_isUsed, &b.SessionSetupRes_isUsed,
            &b.SessionStopReq_isUsed, &b.SessionStopRes_isUsed,
            &b.WeldingDetectionReq_isUsed, &b.WeldingDetectionRes_isUsed,
        };
        unsigned message = 0;
        // Not required, so a body without any message passes, and nothing is dispatched.
        if (member(io, s, 0, messages, false, &message))
            bodyMessage(io, b, message);
        s.end();
    }

    // Dispatches by position in the array of body(). The numbers left out (2, 5 to 8, 11, 12, 15
    // to 18, 25 and 26) are its null entries. To take another message, fill in its flag there and
    // its case here.
    static void bodyMessage(Side& io, Iso1BodyType& b, unsigned message)
    {
        switch (message) {
        case 0: authorizationReq(io, b.AuthorizationReq); break;
        case 1: authorizationRes(io, b.AuthorizationRes); break;
        // The request holds nothing but the status, so the inner struct is passed and the shared
        // function codes the level around it.
        case 3: dcEvStatusOnly(io, b.CableCheckReq.DC_EVStatus); break;
        case 4: cableCheckRes(io, b.CableCheckRes); break;
        case 9: chargeParameterDiscoveryReq(io, b.ChargeParameterDiscoveryReq); break;
        case 10: chargeParameterDiscoveryRes(io, b.ChargeParameterDiscoveryRes); break;
        case 13: currentDemandReq(io, b.CurrentDemandReq); break;
        case 14: currentDemandRes(io, b.CurrentDemandRes); break;
        case 19: paymentServiceSelectionReq(io, b.PaymentServiceSelectionReq); break;
        // Like SessionStopRes, this response consists of its code alone.
        case 20: responseCodeOnly(io, b.PaymentServiceSelectionRes.ResponseCode); break;
        case 21: powerDeliveryReq(io, b.PowerDeliveryReq); break;
        case 22: powerDeliveryRes(io, b.PowerDeliveryRes); break;
        case 23: preChargeReq(io, b.PreChargeReq); break;
        case 24:
            presentVoltageRes(io, b.PreChargeRes.ResponseCode, b.PreChargeRes.DC_EVSEStatus,
                              b.PreChargeRes.EVSEPresentVoltage);
            break;
        case 27: serviceDiscoveryReq(io, b.ServiceDiscoveryReq); break;
        case 28: serviceDiscoveryRes(io, b.ServiceDiscoveryRes); break;
        case 29: sessionSetupReq(io, b.SessionSetupReq); break;
        case 30: sessionSetupRes(io, b.SessionSetupRes); break;
        case 31: sessionStopReq(io, b.SessionStopReq); break;
        case 32: responseCodeOnly(io, b.SessionStopRes.ResponseCode); break;
        case 33: dcEvStatusOnly(io, b.WeldingDetectionReq.DC_EVStatus); break;
        case 34:
            presentVoltageRes(io, b.WeldingDetectionRes.ResponseCode, b.WeldingDetectionRes.DC_EVSEStatus,
                              b.WeldingDetectionRes.EVSEPresentVoltage);
            break;
        // member() already refuses the null entries, so this catches a flag added to the array
        // without a case here.
        default: io.fail(EXI_UNSUPPORTED); break;
        }
    }

    // Simple types.

    static void multiplier(Side& io, int8_t& m) { io.rangedValue(m, -3, 3); }
    // EXI codes a small bounded range as the offset from its minimum in the fewest bits that fit:
    // 0 to 100 has 101 values and takes 7 bits. The multiplier's -3 to 3 has 7 values and takes 3
    // bits, with -3 sent as 0.
    static void percent(Side& io, int8_t& p) { io.rangedValue(p, 0, 100); }
    // The minimum is 1, so id 5 is sent as 4.
    static void saID(Side& io, uint8_t& id) { io.rangedValue(id, 1, 255); }
    // Takes 8 bits just as saID() does, but with an offset of 0. Using one for the other would not
    // disturb the rest of the stream; it would silently shift the value by one.
    static void unsignedByte(Side& io, uint8_t& v) { io.rangedValue(v, 0, 255); }

    // Shared complex types.

    static void physicalValue(Side& io, Iso1PhysicalValueType& v)
    {
        // The order is fixed by the schema: multiplier, unit, value. All three are sent even for a
        // zero quantity.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            multiplier(io, v.Multiplier);
        if (s.required(1))
            io.enumerationValue(v.Unit, iso1UnitSymbolCount);
        // A signed integer has no fixed width: EXI sends a sign bit and then groups of 7 bits, an
        // octet each. A Value of 400 is 3 * 128 + 16 and takes two octets after the sign.
        if (s.required(2))
            io.integerValue(v.Value);
        s.end();
    }

    static void dcEvStatus(Side& io, Iso1DC_EVStatusType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.booleanValue(v.EVReady);
        // The count has to be that of this enum: 12 literals take 4 bits, and another width would
        // misplace everything after it.
        if (s.required(1))
            io.enumerationValue(v.EVErrorCode, iso1DC_EVErrorCodeCount);
        if (s.required(2))
            percent(io, v.EVRESSSOC);
        s.end();
    }

    static void dcEvseStatus(Side& io, Iso1DC_EVSEStatusType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.unsignedValue(v.NotificationMaxDelay);
        if (s.required(1))
            io.enumerationValue(v.EVSENotification, iso1EVSENotificationCount);
        // After EVSENotification the state offers this element as code 0 and EVSEStatusCode as
        // code 1. A status without isolation information therefore goes on with code 1, and no
        // separate mark of absence is sent.
        if (s.optional(2, v.EVSEIsolationStatus_isUsed))
            io.enumerationValue(v.EVSEIsolationStatus, iso1IsolationLevelCount);
        if (s.required(3))
            io.enumerationValue(v.EVSEStatusCode, iso1DC_EVSEStatusCodeCount);
        s.end();
    }

    // Begins like the DC status but ends with the required RCD flag, so the two types need
    // separate tables.
    static void acEvseStatus(Side& io, Iso1AC_EVSEStatusType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.unsignedValue(v.NotificationMaxDelay);
        if (s.required(1))
            io.enumerationValue(v.EVSENotification, iso1EVSENotificationCount);
        if (s.required(2))
            io.booleanValue(v.RCD);
        s.end();
    }

    // CableCheckReq and WeldingDetectionReq: one DC_EVStatus.
    static void dcEvStatusOnly(Side& io, Iso1DC_EVStatusType& v)
    {
        // The message element is a level of its own around DC_EVStatus. Its Sequence codes the
        // start of the status and the end of the message, while dcEvStatus() codes what lies
        // between.
        static constexpr ExiParticle content[] = {exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            dcEvStatus(io, v);
        s.end();
    }

    static void responseCodeOnly(Side& io, Iso1ResponseCode& code)
    {
        // Takes the code and not the message, since the responses that use it are different
        // structs.
        static constexpr ExiParticle content[] = {exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(code, iso1ResponseCodeCount);
        s.end();
    }

    // PreChargeRes and WeldingDetectionRes share their content.
    static void presentVoltageRes(Side& io, Iso1ResponseCode& code, Iso1DC_EVSEStatusType& status,
                                  Iso1PhysicalValueType& voltage)
    {
        // The fields come as three references because the two responses are unrelated types with
        // equal content. A change to one message's content would need a function of its own.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(code, iso1ResponseCodeCount);
        if (s.required(1))
            dcEvseStatus(io, status);
        if (s.required(2))
            physicalValue(io, voltage);
        s.end();
    }

    static void relativeTimeInterval(Side& io, Iso1RelativeTimeIntervalType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.unsignedValue(v.start);
        // Without a duration, the end element follows start directly, with code 1 in place of code
        // 0.
        if (s.optional(1, v.duration_isUsed))
            io.unsignedValue(v.duration);
        s.end();
    }

    // An entry's TimeInterval: RelativeTimeInterval or the abstract head.
    static void timeInterval(Side& io, Sequence& s, Iso1RelativeTimeIntervalType& v)
    {
        // The document has no flag for the interval, as an entry always has one. True makes the
        // writing side pick alternative 0; the reading side sets this local again when it finds
        // that alternative.
        bool relative = true;
        bool* const members[2] = {&relative, nullptr};
        unsigned which = 0;
        // Works on the caller's Sequence and not on a new one, because the interval is particle 0
        // of the entry itself. The caller's table has to start with {1, 1, 2}, and this call has
        // to come before its other particles.
        if (member(io, s, 0, members, true, &which))
            relativeTimeInterval(io, v);
    }

    // Session setup, discovery, payment and authorization.

    static void sessionSetupReq(Side& io, Iso1SessionSetupReqType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired};
        Sequence s(io, content);
        // The address goes as binary data, not as text, so it does not enter the string table.
        if (s.required(0))
            io.binaryValue(v.EVCCID);
        s.end();
    }

    static void sessionSetupRes(Side& io, Iso1SessionSetupResType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        // Uses the same partition name as the EVSEID in currentDemandRes(), since both elements
        // have the same qualified name.
        if (s.required(1))
            io.stringValue(v.EVSEID, EvseIdName);
        if (s.optional(2, v.EVSETimeStamp_isUsed))
            io.integerValue(v.EVSETimeStamp);
        s.end();
    }

    static void serviceDiscoveryReq(Side& io, Iso1ServiceDiscoveryReqType& v)
    {
        // With both optional, the first event is code 0 for ServiceScope, 1 for ServiceCategory
        // and 2 for the end of an empty request.
        static constexpr ExiParticle content[] = {exiOptional, exiOptional};
        Sequence s(io, content);
        if (s.optional(0, v.ServiceScope_isUsed))
            io.stringValue(v.ServiceScope, BodyServiceScopeName);
        if (s.optional(1, v.ServiceCategory_isUsed))
            io.enumerationValue(v.ServiceCategory, iso1ServiceCategoryCount);
        s.end();
    }

    // ServiceType's particles, which ChargeServiceType extends.
    template <typename Service>
    static void serviceParticles(Side& io, Sequence& s, Service& v)
    {
        // Runs on the caller's Sequence, so the first five entries of the tables in service() and
        // chargeService() have to be alike. It leaves out end(), because chargeService() has one
        // more particle to take.
        if (s.required(0))
            io.unsignedValue(v.ServiceID);
        if (s.optional(1, v.ServiceName_isUsed))
            io.stringValue(v.ServiceName, ServiceNameName);
        if (s.required(2))
            io.enumerationValue(v.ServiceCategory, iso1ServiceCategoryCount);
        if (s.optional(3, v.ServiceScope_isUsed))
            io.stringValue(v.ServiceScope, ServiceScopeName);
        if (s.required(4))
            io.booleanValue(v.FreeService);
    }

    static void service(Side& io, Iso1ServiceType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired, exiOptional, exiRequired};
        Sequence s(io, content);
        // Walks all five particles; nothing but the end is left.
        serviceParticles(io, s, v);
        s.end();
    }

    static void chargeService(Side& io, Iso1ChargeServiceType& v)
    {
        // The five particles of a service and then SupportedEnergyTransferMode, which makes index
        // 5.
        static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired,
                                                  exiOptional, exiRequired, exiRequired};
        Sequence s(io, content);
        serviceParticles(io, s, v);
        if (s.required(5)) {
            // SupportedEnergyTransferMode is an element with children, so its content gets a
            // Sequence of its own. {1, 6, 1} asks for at least one mode and allows six.
            static constexpr ExiParticle modes[] = {{1, 6, 1}};
            Sequence list(io, modes);
            list.repeated(0, v.SupportedEnergyTransferMode.EnergyTransferMode,
                          [&io](Iso1EnergyTransferMode& mode) {
                              io.enumerationValue(mode, iso1EnergyTransferModeCount);
                          });
            // Closes the inner element before the outer one goes on; the end events have to nest
            // as the elements do.
            list.end();
        }
        s.end();
    }

    // The payment options and the service list are wrapped lists with a nested Sequence each,
    // while the charge service is a single element with its own function.
    static void serviceDiscoveryRes(Side& io, Iso1ServiceDiscoveryResType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        if (s.required(1)) {
            // One or two options. After the second one maxOccurs is reached, and the state offers
            // nothing but the end.
            static constexpr ExiParticle options[] = {{1, 2, 1}};
            Sequence list(io, options);
            list.repeated(0, v.PaymentOptionList.PaymentOption, [&io](Iso1PaymentOption& option) {
                io.enumerationValue(option, iso1PaymentOptionCount);
            });
            list.end();
        }
        if (s.required(2))
            chargeService(io, v.ChargeService);
        // The flag covers the wrapper element. Once it is set, the inner minimum of 1 applies, so
        // a used but empty list does not fit the grammar.
        if (s.optional(3, v.ServiceList_isUsed)) {
            static constexpr ExiParticle services[] = {{1, 8, 1}};
            Sequence list(io, services);
            list.repeated(0, v.ServiceList.Service, [&io](Iso1ServiceType& entry) { service(io, entry); });
            list.end();
        }
        s.end();
    }

    static void selectedService(Side& io, Iso1SelectedServiceType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.unsignedValue(v.ServiceID);
        // integerValue() and not unsignedValue(): the signed form has a sign bit ahead of the
        // digits, so the two codings differ even for positive numbers.
        if (s.optional(1, v.ParameterSetID_isUsed))
            io.integerValue(v.ParameterSetID);
        s.end();
    }

    static void paymentServiceSelectionReq(Side& io, Iso1PaymentServiceSelectionReqType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.SelectedPaymentOption, iso1PaymentOptionCount);
        // The list element is required and needs at least one service, with room for 16 as in the
        // array.
        if (s.required(1)) {
            static constexpr ExiParticle selected[] = {{1, 16, 1}};
            Sequence list(io, selected);
            list.repeated(0, v.SelectedServiceList.SelectedService,
                          [&io](Iso1SelectedServiceType& entry) { selectedService(io, entry); });
            list.end();
        }
        s.end();
    }

    static void authorizationReq(Side& io, Iso1AuthorizationReqType& v)
    {
        // The Id attribute, then GenChallenge.
        static constexpr ExiParticle content[] = {exiOptional, exiOptional};
        // An attribute takes part in the event codes like an element and comes before all
        // elements: Id is code 0, GenChallenge 1 and the end 2.
        Sequence s(io, content);
        // An attribute's value follows its event directly, without the characters event and end
        // that an element's value has, hence the separate call.
        if (s.optional(0, v.Id_isUsed))
            io.attributeString(v.Id, BodyIdName);
        if (s.optional(1, v.GenChallenge_isUsed))
            io.binaryValue(v.GenChallenge);
        s.end();
    }

    static void authorizationRes(Side& io, Iso1AuthorizationResType& v)
    {
        // Both elements are required, so a charger that is still waiting for authorization sends a
        // response code as well.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        if (s.required(1))
            io.enumerationValue(v.EVSEProcessing, iso1EVSEProcessingCount);
        s.end();
    }

    // Charge parameters.

    static void dcEvChargeParameter(Side& io, Iso1DC_EVChargeParameterType& v)
    {
        // The position of each optional entry matters even when it is not sent, because it takes
        // up event codes. Moving or dropping one changes the codes of its neighbours.
        static constexpr ExiParticle content[] = {exiOptional, exiRequired, exiRequired, exiOptional, exiRequired,
                                                  exiOptional, exiOptional, exiOptional, exiOptional};
        Sequence s(io, content);
        if (s.optional(0, v.DepartureTime_isUsed))
            io.unsignedValue(v.DepartureTime);
        if (s.required(1))
            dcEvStatus(io, v.DC_EVStatus);
        if (s.required(2))
            physicalValue(io, v.EVMaximumCurrentLimit);
        if (s.optional(3, v.EVMaximumPowerLimit_isUsed))
            physicalValue(io, v.EVMaximumPowerLimit);
        if (s.required(4))
            physicalValue(io, v.EVMaximumVoltageLimit);
        // After the voltage limit the four optional elements have codes 0 to 3 and the end has
        // code 4. A message that skips both energies and sends FullSOC next uses code 2.
        if (s.optional(5, v.EVEnergyCapacity_isUsed))
            physicalValue(io, v.EVEnergyCapacity);
        if (s.optional(6, v.EVEnergyRequest_isUsed))
            physicalValue(io, v.EVEnergyRequest);
        if (s.optional(7, v.FullSOC_isUsed))
            percent(io, v.FullSOC);
        if (s.optional(8, v.BulkSOC_isUsed))
            percent(io, v.BulkSOC);
        s.end();
    }

    static void acEvChargeParameter(Side& io, Iso1AC_EVChargeParameterType& v)
    {
        // Only the departure time may be missing. Without it the walk starts with EAmount, as code
        // 1.
        static constexpr ExiParticle content[] = {exiOptional, exiRequired, exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.optional(0, v.DepartureTime_isUsed))
            io.unsignedValue(v.DepartureTime);
        if (s.required(1))
            physicalValue(io, v.EAmount);
        if (s.required(2))
            physicalValue(io, v.EVMaxVoltage);
        if (s.required(3))
            physicalValue(io, v.EVMaxCurrent);
        if (s.required(4))
            physicalValue(io, v.EVMinCurrent);
        s.end();
    }

    static void chargeParameterDiscoveryReq(Side& io, Iso1ChargeParameterDiscoveryReqType& v)
    {
        // EVChargeParameter: AC_EVChargeParameter, DC_EVChargeParameter, the abstract head.
        static constexpr ExiParticle content[] = {exiOptional, exiRequired, {1, 1, 3}};
        Sequence s(io, content);
        if (s.optional(0, v.MaxEntriesSAScheduleTuple_isUsed))
            io.unsignedValue(v.MaxEntriesSAScheduleTuple);
        if (s.required(1))
            io.enumerationValue(v.RequestedEnergyTransferMode, iso1EnergyTransferModeCount);
        // In the order of the alternatives: AC is 0, DC is 1, and the null marks the abstract head
        // as 2.
        bool* const members[3] = {&v.AC_EVChargeParameter_isUsed, &v.DC_EVChargeParameter_isUsed, nullptr};
        unsigned which = 0;
        if (member(io, s, 2, members, true, &which)) {
            // The else branch means DC alone, since member() has refused the null third entry.
            if (which == 0)
                acEvChargeParameter(io, v.AC_EVChargeParameter);
            else
                dcEvChargeParameter(io, v.DC_EVChargeParameter);
        }
        s.end();
    }

    static void dcEvseChargeParameter(Side& io, Iso1DC_EVSEChargeParameterType& v)
    {
        // Status, three maximum limits and two minimum limits come first, in the schema's order of
        // current, power, voltage and then current, voltage. All limits have the same type, so a
        // swapped pair would still decode, with the values in the wrong fields.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiRequired, exiRequired,
                                                  exiRequired, exiOptional, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            dcEvseStatus(io, v.DC_EVSEStatus);
        if (s.required(1))
            physicalValue(io, v.EVSEMaximumCurrentLimit);
        if (s.required(2))
            physicalValue(io, v.EVSEMaximumPowerLimit);
        if (s.required(3))
            physicalValue(io, v.EVSEMaximumVoltageLimit);
        if (s.required(4))
            physicalValue(io, v.EVSEMinimumCurrentLimit);
        if (s.required(5))
            physicalValue(io, v.EVSEMinimumVoltageLimit);
        // Sits between required elements: after the minimum voltage the tolerance is code 0 and
        // the ripple code 1.
        if (s.optional(6, v.EVSECurrentRegulationTolerance_isUsed))
            physicalValue(io, v.EVSECurrentRegulationTolerance);
        if (s.required(7))
            physicalValue(io, v.EVSEPeakCurrentRipple);
        if (s.optional(8, v.EVSEEnergyToBeDelivered_isUsed))
            physicalValue(io, v.EVSEEnergyToBeDelivered);
        s.end();
    }

    static void acEvseChargeParameter(Side& io, Iso1AC_EVSEChargeParameterType& v)
    {
        // The status used here is the AC one, which powerDeliveryRes() also uses.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            acEvseStatus(io, v.AC_EVSEStatus);
        if (s.required(1))
            physicalValue(io, v.EVSENominalVoltage);
        if (s.required(2))
            physicalValue(io, v.EVSEMaxCurrent);
        s.end();
    }

    static void pMaxScheduleEntry(Side& io, Iso1PMaxScheduleEntryType& v)
    {
        // The first particle has two alternatives, RelativeTimeInterval and the abstract
        // TimeInterval, so even a required interval is told apart by its code.
        static constexpr ExiParticle content[] = {{1, 1, 2}, exiRequired};
        Sequence s(io, content);
        // Takes particle 0 of s, so the next index used here is 1.
        timeInterval(io, s, v.RelativeTimeInterval);
        if (s.required(1))
            physicalValue(io, v.PMax);
        s.end();
    }

    static void cost(Side& io, Iso1CostType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.costKind, iso1CostKindCount);
        if (s.required(1))
            io.unsignedValue(v.amount);
        // Shares the range -3 to 3 with physical values.
        if (s.optional(2, v.amountMultiplier_isUsed))
            multiplier(io, v.amountMultiplier);
        s.end();
    }

    static void consumptionCost(Side& io, Iso1ConsumptionCostType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, {1, 3, 1}};
        Sequence s(io, content);
        if (s.required(0))
            physicalValue(io, v.startValue);
        // After the first or second Cost the state offers another one as code 0 and the end as
        // code 1. After the third no more may come, and the end moves to code 0.
        s.repeated(1, v.Cost, [&io](Iso1CostType& entry) { cost(io, entry); });
        s.end();
    }

    static void salesTariffEntry(Side& io, Iso1SalesTariffEntryType& v)
    {
        // The interval's two alternatives, an optional price level, and up to three consumption
        // costs with a minimum of zero.
        static constexpr ExiParticle content[] = {{1, 1, 2}, exiOptional, {0, 3, 1}};
        Sequence s(io, content);
        timeInterval(io, s, v.RelativeTimeInterval);
        if (s.optional(1, v.EPriceLevel_isUsed))
            unsignedByte(io, v.EPriceLevel);
        // The minimum of 0 lets the array's length decide alone: an empty array is a complete
        // entry, where consumptionCost() needs at least one Cost.
        s.repeated(2, v.ConsumptionCost, [&io](Iso1ConsumptionCostType& entry) { consumptionCost(io, entry); });
        s.end();
    }

    static void salesTariff(Side& io, Iso1SalesTariffType& v)
    {
        // The Id attribute, SalesTariffID, SalesTariffDescription,
        // NumEPriceLevels, SalesTariffEntry.
        static constexpr ExiParticle content[] = {exiOptional, exiRequired, exiOptional, exiOptional, {1, 1024, 1}};
        Sequence s(io, content);
        // The attribute comes first, as in authorizationReq(), but under the data types' name and
        // so in another partition.
        if (s.optional(0, v.Id_isUsed))
            io.attributeString(v.Id, DataTypesIdName);
        // A number from 1 to 255, independent of the Id text and of the tuple's own id.
        if (s.required(1))
            saID(io, v.SalesTariffID);
        if (s.optional(2, v.SalesTariffDescription_isUsed))
            io.stringValue(v.SalesTariffDescription, SalesTariffDescriptionName);
        if (s.optional(3, v.NumEPriceLevels_isUsed))
            unsignedByte(io, v.NumEPriceLevels);
        // The table says 1024 though the array holds 24. After entry 24 a further entry is code 0
        // and the end code 1; with a maxOccurs of 24 the end would become code 0 with fewer bits,
        // and streams of exactly 24 entries would no longer match.
        s.repeated(4, v.SalesTariffEntry, [&io](Iso1SalesTariffEntryType& entry) { salesTariffEntry(io, entry); });
        s.end();
    }

    static void saScheduleTuple(Side& io, Iso1SAScheduleTupleType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            saID(io, v.SAScheduleTupleID);
        if (s.required(1)) {
            // The schema's bound and not the array's 24, for the same reason as in salesTariff().
            static constexpr ExiParticle entries[] = {{1, 1024, 1}};
            Sequence list(io, entries);
            list.repeated(0, v.PMaxSchedule.PMaxScheduleEntry,
                          [&io](Iso1PMaxScheduleEntryType& entry) { pMaxScheduleEntry(io, entry); });
            list.end();
        }
        // The tariff follows the closed PMaxSchedule element and belongs to the same tuple.
        if (s.optional(2, v.SalesTariff_isUsed))
            salesTariff(io, v.SalesTariff);
        s.end();
    }

    static void saScheduleList(Side& io, Iso1SAScheduleListType& v)
    {
        // No wrapper here: the tuples are the direct content of the list, so one Sequence is
        // enough. The limit of three equals the array's size.
        static constexpr ExiParticle content[] = {{1, 3, 1}};
        Sequence s(io, content);
        s.repeated(0, v.SAScheduleTuple, [&io](Iso1SAScheduleTupleType& entry) { saScheduleTuple(io, entry); });
        s.end();
    }

    static void chargeParameterDiscoveryRes(Side& io, Iso1ChargeParameterDiscoveryResType& v)
    {
        // SASchedules: SAScheduleList or the abstract head; EVSEChargeParameter:
        // AC_EVSEChargeParameter, DC_EVSEChargeParameter or the abstract head.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, {0, 1, 2}, {1, 1, 3}};
        // After EVSEProcessing two choices are open at once: SAScheduleList is code 0, its
        // abstract head 1, AC parameters 2, DC parameters 3 and their abstract head 4. A DC
        // response without schedules thus goes on with code 3.
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        if (s.required(1))
            io.enumerationValue(v.EVSEProcessing, iso1EVSEProcessingCount);
        bool* const schedules[2] = {&v.SAScheduleList_isUsed, nullptr};
        unsigned which = 0;
        // Not required, so a response without a schedule list is accepted in both directions.
        if (member(io, s, 2, schedules, false, &which))
            saScheduleList(io, v.SAScheduleList);
        bool* const parameters[3] = {&v.AC_EVSEChargeParameter_isUsed, &v.DC_EVSEChargeParameter_isUsed, nullptr};
        // The charge parameters are required even when the schedules are absent. The variable is
        // shared with the call above, which is harmless as it is set again before each true
        // return.
        if (member(io, s, 3, parameters, true, &which)) {
            if (which == 0)
                acEvseChargeParameter(io, v.AC_EVSEChargeParameter);
            else
                dcEvseChargeParameter(io, v.DC_EVSEChargeParameter);
        }
        s.end();
    }

    // Cable check, pre-charge, power delivery, current demand, stop.

    static void cableCheckRes(Side& io, Iso1CableCheckResType& v)
    {
        // The same start as the present voltage responses, but with the processing state as third
        // element.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        if (s.required(1))
            dcEvseStatus(io, v.DC_EVSEStatus);
        if (s.required(2))
            io.enumerationValue(v.EVSEProcessing, iso1EVSEProcessingCount);
        s.end();
    }

    static void preChargeReq(Side& io, Iso1PreChargeReqType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            dcEvStatus(io, v.DC_EVStatus);
        // Target voltage, then target current. currentDemandReq() has them the other way round,
        // and both are physical values, so a mix-up would not be noticed by the coding.
        if (s.required(1))
            physicalValue(io, v.EVTargetVoltage);
        if (s.required(2))
            physicalValue(io, v.EVTargetCurrent);
        s.end();
    }

    static void profileEntry(Side& io, Iso1ProfileEntryType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.unsignedValue(v.ChargingProfileEntryStart);
        if (s.required(1))
            physicalValue(io, v.ChargingProfileEntryMaxPower);
        // Three values take 2 bits, and one phase is sent as 0.
        if (s.optional(2, v.ChargingProfileEntryMaxNumberOfPhasesInUse_isUsed))
            io.rangedValue(v.ChargingProfileEntryMaxNumberOfPhasesInUse, 1, 3);
        s.end();
    }

    static void dcEvPowerDeliveryParameter(Side& io, Iso1DC_EVPowerDeliveryParameterType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            dcEvStatus(io, v.DC_EVStatus);
        // Optional, ahead of the required ChargingComplete: after the status it is code 0 and
        // ChargingComplete code 1.
        if (s.optional(1, v.BulkChargingComplete_isUsed))
            io.booleanValue(v.BulkChargingComplete);
        if (s.required(2))
            io.booleanValue(v.ChargingComplete);
        s.end();
    }

    static void powerDeliveryReq(Side& io, Iso1PowerDeliveryReqType& v)
    {
        // EVPowerDeliveryParameter: DC_EVPowerDeliveryParameter or the abstract head.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, {0, 1, 2}};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ChargeProgress, iso1ChargeProgressCount);
        // Required for each ChargeProgress, so stopping also needs an id from 1 to 255.
        if (s.required(1))
            saID(io, v.SAScheduleTupleID);
        if (s.optional(2, v.ChargingProfile_isUsed)) {
            // Bound and array size are both 24 here, so the state itself stops offering entries
            // when the array is full.
            static constexpr ExiParticle entries[] = {{1, 24, 1}};
            Sequence list(io, entries);
            list.repeated(0, v.ChargingProfile.ProfileEntry,
                          [&io](Iso1ProfileEntryType& entry) { profileEntry(io, entry); });
            list.end();
        }
        bool* const members[2] = {&v.DC_EVPowerDeliveryParameter_isUsed, nullptr};
        unsigned which = 0;
        // Optional as a whole: without the DC parameter the message ends here. When neither it nor
        // the profile is sent, the end after the tuple id is code 3, behind the profile and the
        // two alternatives.
        if (member(io, s, 3, members, false, &which))
            dcEvPowerDeliveryParameter(io, v.DC_EVPowerDeliveryParameter);
        s.end();
    }

    static void powerDeliveryRes(Side& io, Iso1PowerDeliveryResType& v)
    {
        // EVSEStatus: AC_EVSEStatus, DC_EVSEStatus or the abstract head.
        static constexpr ExiParticle content[] = {exiRequired, {1, 1, 3}};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        // One status type is required: AC is alternative 0, DC is 1, and the abstract EVSEStatus
        // is refused.
        bool* const members[3] = {&v.AC_EVSEStatus_isUsed, &v.DC_EVSEStatus_isUsed, nullptr};
        unsigned which = 0;
        if (member(io, s, 1, members, true, &which)) {
            if (which == 0)
                acEvseStatus(io, v.AC_EVSEStatus);
            else
                dcEvseStatus(io, v.DC_EVSEStatus);
        }
        s.end();
    }

    static void currentDemandReq(Side& io, Iso1CurrentDemandReqType& v)
    {
        // Ten particles of which six are optional; the flag passed with each index has to belong
        // to the entry at that position.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiOptional, exiOptional, exiOptional,
                                                  exiOptional, exiRequired, exiOptional, exiOptional, exiRequired};
        Sequence s(io, content);
        if (s.required(0))
            dcEvStatus(io, v.DC_EVStatus);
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
        // Four optional elements lie between the target current and this one. When none of them is
        // sent, this element has code 4; after a sent BulkChargingComplete it has code 0.
        if (s.required(6))
            io.booleanValue(v.ChargingComplete);
        if (s.optional(7, v.RemainingTimeToFullSoC_isUsed))
            physicalValue(io, v.RemainingTimeToFullSoC);
        if (s.optional(8, v.RemainingTimeToBulkSoC_isUsed))
            physicalValue(io, v.RemainingTimeToBulkSoC);
        // The target voltage is the last element, far from the target current. After
        // ChargingComplete it is code 2, behind the two remaining times.
        if (s.required(9))
            physicalValue(io, v.EVTargetVoltage);
        s.end();
    }

    static void meterInfo(Side& io, Iso1MeterInfoType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiOptional, exiOptional, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.stringValue(v.MeterID, MeterIdName);
        // An unsigned integer grows with its value, 7 bits to an octet, so the 64-bit field costs
        // no more than a small one for small readings.
        if (s.optional(1, v.MeterReading_isUsed))
            io.unsignedValue(v.MeterReading);
        if (s.optional(2, v.SigMeterReading_isUsed))
            io.binaryValue(v.SigMeterReading);
        if (s.optional(3, v.MeterStatus_isUsed))
            io.integerValue(v.MeterStatus);
        // A signed time, like EVSETimeStamp in sessionSetupRes().
        if (s.optional(4, v.TMeter_isUsed))
            io.integerValue(v.TMeter);
        s.end();
    }

    static void currentDemandRes(Side& io, Iso1CurrentDemandResType& v)
    {
        // Fourteen particles. The three entries at 7 to 9 and the last two are optional; the rest
        // has to be in each response.
        static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiRequired, exiRequired,
                                                  exiRequired, exiRequired, exiOptional, exiOptional, exiOptional,
                                                  exiRequired, exiRequired, exiOptional, exiOptional};
        Sequence s(io, content);
        if (s.required(0))
            io.enumerationValue(v.ResponseCode, iso1ResponseCodeCount);
        if (s.required(1))
            dcEvseStatus(io, v.DC_EVSEStatus);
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
        // After the three limit indications the optional limits have codes 0 to 2 and EVSEID has
        // code 3, so a response without limits goes on with 3.
        if (s.optional(7, v.EVSEMaximumVoltageLimit_isUsed))
            physicalValue(io, v.EVSEMaximumVoltageLimit);
        if (s.optional(8, v.EVSEMaximumCurrentLimit_isUsed))
            physicalValue(io, v.EVSEMaximumCurrentLimit);
        if (s.optional(9, v.EVSEMaximumPowerLimit_isUsed))
            physicalValue(io, v.EVSEMaximumPowerLimit);
        if (s.required(10))
            io.stringValue(v.EVSEID, EvseIdName);
        if (s.required(11))
            saID(io, v.SAScheduleTupleID);
        // The whole meter element hangs on this flag; the flags inside it count only when it is
        // set.
        if (s.optional(12, v.MeterInfo_isUsed))
            meterInfo(io, v.MeterInfo);
        // After the tuple id MeterInfo is code 0, this element 1 and the end 2. Once MeterInfo was
        // sent they become 0 and 1.
        if (s.optional(13, v.ReceiptRequired_isUsed))
            io.booleanValue(v.ReceiptRequired);
        s.end();
    }

    static void sessionStopReq(Side& io, Iso1SessionStopReqType& v)
    {
        static constexpr ExiParticle content[] = {exiRequired};
        Sequence s(io, content);
        // Two literals take a single bit.
        if (s.required(0))
            io.enumerationValue(v.ChargingSession, iso1ChargingSessionCount);
        s.end();
    }
};
