#pragma once

#include "Common/structs/db/RecordFields.h"

#include <tuple>

// The members the serial worker's two board records share, with their JSON
// keys; each record lists them through this one template.
template<typename R>
constexpr auto serialCommBoardFields()
{
    return std::make_tuple(recordField("tickCounter", &R::tickCounter),
                           recordField("state", &R::state),
                           recordField("devData", &R::devData),
                           recordField("status", &R::status),
                           recordField("runningAppInfo", &R::runningAppInfo),
                           recordField("lastKnownError", &R::lastKnownError),
                           recordField("boardErrors", &R::boardErrors),
                           recordField("boardErrorId", &R::boardErrorId));
}
