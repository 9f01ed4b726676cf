#pragma once

#include <QDateTime>

// The insertedDateTime of rows this process writes. Readers take the newest
// row of an item as its current state, so two rows of one item written in the
// same millisecond (a tag and its removal, a result and its moved copy) must
// not tie: each stamp is at least one millisecond after the one before,
// whichever thread asks. Rows from elsewhere keep their own stamps; readers
// break any tie that remains by the greater recordKey.
class RowTimestamp
{
public:
    // Now in local time, or one millisecond after the previous stamp when the
    // clock has not moved past it (or stepped back).
    static QDateTime next();
};
