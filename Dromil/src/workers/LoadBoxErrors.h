#pragma once

#include "Common/structs/ErrorCodeString.h"

// The texts of the load boxes' own error codes.
namespace LoadBoxErrors {
// The code kept, with its text; a code the boxes do not define has none.
ErrorCodeString getErrorCodeString(int32_t code);
}
