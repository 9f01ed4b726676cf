#include "KevaruPreferences_1_0_0.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/LocationArea.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

QJsonValue toQJsonValue(KevaruPreferences_1_0_0::Colors value)
{
    return QJsonValue(qint32(value));
}

// A whole number only; one with a fraction reads as Red.
void fromQJsonVal(const QJsonValue& json, KevaruPreferences_1_0_0::Colors& value)
{
    if (!json.isDouble())
        return;
    const double number = json.toDouble();
    value = number == std::trunc(number) && std::abs(number) <= 2147483647.0 ? KevaruPreferences_1_0_0::Colors(qint32(number)) : KevaruPreferences_1_0_0::Red;
}

namespace {
constexpr auto comparedFields = std::make_tuple(
    recordField("rev", &KevaruPreferences_1_0_0::rev), recordField("colorPHA", &KevaruPreferences_1_0_0::colorPHA), recordField("colorPHB", &KevaruPreferences_1_0_0::colorPHB),
    recordField("colorPHC", &KevaruPreferences_1_0_0::colorPHC), recordField("beeperSound", &KevaruPreferences_1_0_0::beeperSound),
    recordField("useFahrenheit", &KevaruPreferences_1_0_0::useFahrenheit), recordField("delayBetweenTests", &KevaruPreferences_1_0_0::delayBetweenTests),
    recordField("defaultMultiplierLimit", &KevaruPreferences_1_0_0::defaultMultiplierLimit),
    recordField("brightnessAutoAdjust", &KevaruPreferences_1_0_0::brightnessAutoAdjust),
    recordField("brightnessLevel", &KevaruPreferences_1_0_0::brightnessLevel), recordField("useRegistration", &KevaruPreferences_1_0_0::useRegistration),
    recordField("userName", &KevaruPreferences_1_0_0::userName), recordField("sysName", &KevaruPreferences_1_0_0::sysName),
    recordField("calDueNotifyDays", &KevaruPreferences_1_0_0::calDueNotifyDays), recordField("stdPulseParams", &KevaruPreferences_1_0_0::stdPulseParams),
    recordField("defaultCtTestType", &KevaruPreferences_1_0_0::defaultCtTestType), recordField("defaultCountry", &KevaruPreferences_1_0_0::defaultCountry),
    recordField("defaultState", &KevaruPreferences_1_0_0::defaultState), recordField("nomMeterSN", &KevaruPreferences_1_0_0::nomMeterSN),
    recordField("nomUtilitySerial", &KevaruPreferences_1_0_0::nomUtilitySerial), recordField("nomCommSerial", &KevaruPreferences_1_0_0::nomCommSerial),
    recordField("nomSite", &KevaruPreferences_1_0_0::nomSite), recordField("nomLocID", &KevaruPreferences_1_0_0::nomLocID),
    recordField("nomLocCode", &KevaruPreferences_1_0_0::nomLocCode));

constexpr auto preferencesStampFields = std::make_tuple(recordField("insertedBy", &KevaruPreferences_1_0_0::insertedBy),
                                             recordField("insertedDateTime", &KevaruPreferences_1_0_0::insertedDateTime));

// The earlier layout kept the labels in one object under older names; a
// later row replaces an earlier one.
const std::pair<const char*, const char*> nomenclatureKeys[] = {
    {"Meter Serial", "nomMeterSN"}, {"Meter SN", "nomMeterSN"},
    {"Utility Serial", "nomUtilitySerial"}, {"Comm Serial", "nomCommSerial"},
    {"Station ID", "nomSite"}, {"Site ID", "nomSite"},
    {"Site Name", "nomLocID"}, {"Loc. ID", "nomLocID"},
    {"Location Code", "nomLocCode"}, {"Loc. Code", "nomLocCode"},
};

constexpr quint32 rgb(int r, int g, int b)
{
    return 0xFF000000u | quint32(r) << 16 | quint32(g) << 8 | quint32(b);
}

struct ColorRow
{
    KevaruPreferences_1_0_0::Colors color;
    const char* name;
    quint32 normal;
    quint32 light;
};

const ColorRow colorTable[] = {
    {KevaruPreferences_1_0_0::Red, "red", rgb(255, 0, 0), rgb(255, 200, 200)},
    {KevaruPreferences_1_0_0::Blue, "blue", rgb(0, 0, 255), rgb(200, 215, 255)},
    {KevaruPreferences_1_0_0::Green, "green", rgb(0, 181, 0), rgb(200, 255, 200)},
    {KevaruPreferences_1_0_0::Brown, "brown", rgb(105, 50, 50), rgb(215, 150, 113)},
    {KevaruPreferences_1_0_0::Black, "black", rgb(0, 0, 0), rgb(204, 204, 204)},
    {KevaruPreferences_1_0_0::Orange, "orange", rgb(227, 92, 3), rgb(255, 150, 66)},
    {KevaruPreferences_1_0_0::Yellow, "yellow", rgb(255, 204, 0), rgb(255, 232, 138)},
    {KevaruPreferences_1_0_0::Purple, "purple", rgb(157, 0, 255), rgb(222, 168, 255)},
};

const ColorRow* findColor(KevaruPreferences_1_0_0::Colors color)
{
    for (const ColorRow& row : colorTable) {
        if (row.color == color)
            return &row;
    }
    return nullptr;
}
}

KevaruPreferences_1_0_0::KevaruPreferences_1_0_0(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    QJsonObject object = json.toObject();
    const auto older = object.constFind(QLatin1String("userNomenclature"));
    if (older != object.constEnd()) {
        const QJsonObject labels = older.value().toObject();
        for (const auto& [oldKey, field] : nomenclatureKeys) {
            const auto entry = labels.constFind(QLatin1String(oldKey));
            if (entry != labels.constEnd())
                object.insert(QLatin1String(field), entry.value().isString() ? entry.value().toString() : QString());
        }
    }
    const Version ownRev = rev;
    RecordFields::readJson(object, *this, comparedFields);
    RecordFields::readJson(object, *this, preferencesStampFields);
    rev = ownRev;
}

QJsonObject KevaruPreferences_1_0_0::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, comparedFields);
    RecordFields::writeJson(object, *this, preferencesStampFields);
    return object;
}

ErrorCodeString KevaruPreferences_1_0_0::isValid() const
{
    const auto bad = [](const char* message) { return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(message)); };
    if (rev != Version(1, 0, 0, 'r'))
        return bad("Rev is invalid");
    const QList<Colors>& colors = getAvailableColors();
    if (!colors.contains(colorPHA))
        return bad("Color for phase A is invalid");
    if (!colors.contains(colorPHB))
        return bad("Color for phase B is invalid");
    if (!colors.contains(colorPHC))
        return bad("Color for phase C is invalid");
    if (colorPHA == colorPHB || colorPHA == colorPHC || colorPHB == colorPHC)
        return bad("Colors should be unique");
    if (!brightnessAutoAdjust && brightnessLevel < 40)
        return bad("BrightnessLevel cannot be less than 40");
    if (!brightnessAutoAdjust && brightnessLevel > 100)
        return bad("BrightnessLevel cannot be more than 100");
    static const QRegularExpression userNamePattern(QStringLiteral("^[a-zA-Z0-9 ]+$"));
    if (!userNamePattern.match(userName).hasMatch())
        return bad("Username can only contain letters and numbers");
    if (userName.size() < 2)
        return bad("Username should be at least 2 chars");
    if (!LocationArea::isValid(defaultCountry, defaultState))
        return bad("Country and|or state is not valid");
    const QSet<QString> labels{nomMeterSN, nomUtilitySerial, nomCommSerial, nomSite, nomLocID, nomLocCode};
    if (labels.size() != 6)
        return ErrorCodeString(ERR_TDM_PREFS_INVALID, QStringLiteral("Nomenclature values are not unique"));
    return ErrorCodeString();
}

bool KevaruPreferences_1_0_0::operator==(const KevaruPreferences_1_0_0& other) const
{
    return RecordFields::equal(*this, other, comparedFields);
}

QString KevaruPreferences_1_0_0::getColorName(Colors color)
{
    const ColorRow* row = findColor(color);
    return row ? QString::fromLatin1(row->name) : QString();
}

quint32 KevaruPreferences_1_0_0::getRgb(Colors color)
{
    const ColorRow* row = findColor(color);
    return row ? row->normal : rgb(0, 0, 0);
}

quint32 KevaruPreferences_1_0_0::getLightRgb(Colors color)
{
    const ColorRow* row = findColor(color);
    return row ? row->light : getRgb(color);
}

const QList<KevaruPreferences_1_0_0::Colors>& KevaruPreferences_1_0_0::getAvailableColors()
{
    static const QList<Colors> colors = [] {
        QList<Colors> list;
        for (const ColorRow& row : colorTable)
            list.append(row.color);
        return list;
    }();
    return colors;
}
