#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QString>
#include <QStringList>

// The rules chargers and charger library entries share. Both kinds of port
// word theirs as "Invalid EvsePort - ..." and name the key evseChargerKey.
namespace EvseRules {

// Key (when required), index, name and type, in this order.
ErrorCodeString checkPort(bool keyRequired, qint64 chargerKey, qint32 portIndex, const QString& portName,
                          PortType::PORT_TYPE portType);

// Whether an earlier port took the name (exact, case-sensitive); otherwise
// the name is added to the earlier ones.
bool isDuplicateName(const QString& portName, QStringList& earlierNames);

// Above 1 mA up to and including 30 mA (the rating is in amperes).
QString gfciProblem(double gfciRating);
}
