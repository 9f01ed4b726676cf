#include "Projects/Pazzik/XfrmStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto xfrmStatusFields = std::make_tuple(recordField("addr", &XfrmStatus::addr),
                                                  recordField("amplifierXfrmState", &XfrmStatus::amplifierXfrmState),
                                                  recordField("auxileryXfrmState", &XfrmStatus::auxileryXfrmState));
}

XfrmStatus::XfrmStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, xfrmStatusFields);
}

QJsonObject XfrmStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, xfrmStatusFields);
    return object;
}

bool XfrmStatus::operator==(const XfrmStatus& other) const
{
    return RecordFields::equal(*this, other, xfrmStatusFields);
}
