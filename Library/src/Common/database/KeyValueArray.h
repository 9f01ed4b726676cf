#pragma once

#include "Common/structs/db/KeyValues.h"

#include <QVector>

// The rows of one query, in the order the database returned them.
using KeyValueArray = QVector<KeyValues>;
