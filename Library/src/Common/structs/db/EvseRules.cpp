#include "EvseRules.h"

namespace EvseRules {

ErrorCodeString checkPort(bool keyRequired, qint64 chargerKey, qint32 portIndex, const QString& portName,
                          PortType::PORT_TYPE portType)
{
    QString reason;
    if (keyRequired && chargerKey == 0)
        reason = QStringLiteral("evseChargerKey cannot be 0");
    else if (portIndex < 0)
        reason = QStringLiteral("portIndex cannot be negative");
    else if (portName.isEmpty())
        reason = QStringLiteral("Port name cannot be blank");
    else if (!PortType::allPortTypes().contains(portType))
        reason = QStringLiteral("Port type is invalid");
    return reason.isEmpty() ? ErrorCodeString()
                            : ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid EvsePort - ") + reason);
}

bool isDuplicateName(const QString& portName, QStringList& earlierNames)
{
    if (earlierNames.contains(portName))
        return true;
    earlierNames.append(portName);
    return false;
}

QString gfciProblem(double gfciRating)
{
    if (gfciRating <= 0.001)
        return QStringLiteral("GFCI rated limit must be greater 1mA!");
    if (gfciRating > 0.03)
        return QStringLiteral("GFCI rated limit must not be greater than 30mA!");
    return QString();
}
}
