#pragma once

// Return codes of the EXI codec. 0 is success; every failure is negative so
// it never collides with the controller's own codes (ERR_CUSTOM_MSG, ERR_BUSY)
// when the controller hands it on as an ErrorCodeString's code.
enum ExiError : int {
    EXI_OK = 0,
    EXI_END_OF_STREAM = -1,      // a read past the input
    EXI_BUFFER_FULL = -2,        // a write past the output buffer
    EXI_OUT_OF_BOUNDS = -3,      // more items or characters than the document holds
    EXI_UNKNOWN_EVENT = -4,      // an event code the grammar state does not have
    EXI_UNSUPPORTED = -5,        // a valid event or value this codec does not decode
    EXI_VALUE_OUT_OF_RANGE = -6, // a number outside its type or its field
    EXI_BAD_HEADER = -7,         // not the header byte 0x80
    EXI_BAD_DOCUMENT = -8,       // a document to encode that its schema does not allow
    V2GTP_BAD_VERSION = -20,
    V2GTP_BAD_PAYLOAD_TYPE = -21,
    V2GTP_BAD_PAYLOAD_LENGTH = -22,
};

// What a failure means, as a technician reads it after "Failed to decode the
// charger's response: " or "Failed to encode the request: ".
constexpr const char* exiErrorReason(int code)
{
    switch (code) {
    case EXI_END_OF_STREAM: return "it ends too early.";
    case EXI_BUFFER_FULL: return "it does not fit its frame.";
    case EXI_OUT_OF_BOUNDS: return "it holds more items or characters than a message may.";
    case EXI_UNKNOWN_EVENT: return "it holds an element its message does not have.";
    case EXI_UNSUPPORTED: return "it holds a value this unit does not read.";
    case EXI_VALUE_OUT_OF_RANGE: return "it holds a number out of its range.";
    case EXI_BAD_HEADER: return "it is no EXI message.";
    case EXI_BAD_DOCUMENT: return "its message is not a valid one.";
    case V2GTP_BAD_VERSION: return "its V2GTP header has a wrong version.";
    case V2GTP_BAD_PAYLOAD_TYPE: return "its V2GTP header has a wrong payload type.";
    case V2GTP_BAD_PAYLOAD_LENGTH: return "its V2GTP header has a wrong payload length.";
    default: return "error unknown.";
    }
}
