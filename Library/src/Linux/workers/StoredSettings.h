#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QDateTime>
#include <QString>

#include <functional>

// A configuration or preferences record set from a request: checked,
// stamped with who and when, written to its file only when it differs from
// the one in use, and taken only once it is stored.
class StoredSettings
{
public:
    StoredSettings() = delete;

    template <typename Settings>
    static ErrorCodeString apply(Settings& live, const Settings& wanted, const QString& insertedBy,
                                 const QDateTime& insertedAt,
                                 const std::function<ErrorCodeString(const Settings&)>& save)
    {
        const ErrorCodeString invalid = wanted.isValid();
        if (invalid.errorCode != ERR_NONE)
            return invalid;
        Settings stamped = wanted;
        stamped.insertedBy = insertedBy;
        stamped.insertedDateTime = insertedAt;
        if (stamped != live) {
            const ErrorCodeString saved = save(stamped);
            if (saved.errorCode != ERR_NONE)
                return saved;
        }
        live = stamped;
        return ErrorCodeString();
    }
};
