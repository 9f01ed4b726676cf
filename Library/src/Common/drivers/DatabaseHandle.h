#pragma once

// The database layer lives in Common/database; this name stays valid for
// code written against its earlier place.
#include "Common/database/DatabaseHandle.h"
