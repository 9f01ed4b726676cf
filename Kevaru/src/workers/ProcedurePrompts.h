#pragma once

#include "Common/structs/ErrorCodes.h"

#include <QString>

// The texts and code of the prompts that the CT and meter procedures share.
namespace ProcedurePrompts {
inline const QString cancel = QStringLiteral("CANCEL");
inline const QString tryAgain = QStringLiteral("TRY AGAIN");
inline const QString continueText = QStringLiteral("CONTINUE");
inline const QString enableCustomerLoad = QStringLiteral("Connect the current cables, and enable customer load to meter");
inline const QString sequenceCanceled = QStringLiteral("Internal error! Sequence canceled!");
constexpr qint32 failureCode = ERR_WRONG_STATE;
}
