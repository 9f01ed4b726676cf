#include "GPIO.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <algorithm>
#include <iterator>

namespace {
struct PinMapEntry
{
    qint32 sodim;
    qint32 gpio;
};

// Sorted by connector pin for the binary search below.
constexpr PinMapEntry kSodimPins[] = {
    {19, 101}, {21, 100}, {22, 3}, {23, 142}, {24, 177}, {25, 179}, {27, 180}, {28, 9}, {29, 7},
    {30, 10}, {31, 143}, {32, 181}, {33, 97}, {34, 182}, {35, 96}, {36, 99}, {37, 6}, {38, 98},
    {44, 65}, {45, 1}, {46, 76}, {47, 131}, {48, 78}, {49, 134}, {50, 80}, {51, 135}, {52, 81},
    {53, 136}, {54, 82}, {55, 195}, {56, 64}, {57, 85}, {58, 72}, {59, 8}, {60, 71}, {61, 86},
    {62, 77}, {63, 194}, {64, 84}, {65, 119}, {66, 83}, {67, 11}, {68, 66}, {69, 128}, {70, 70},
    {71, 129}, {72, 74}, {73, 130}, {74, 79}, {75, 111}, {76, 69}, {77, 176}, {78, 73}, {79, 114},
    {80, 75}, {81, 108}, {82, 67}, {85, 118}, {86, 107}, {88, 106}, {89, 41}, {90, 104}, {91, 40},
    {92, 105}, {93, 68}, {94, 109}, {95, 45}, {96, 110}, {97, 115}, {98, 139}, {99, 203},
    {100, 144}, {101, 112}, {102, 145}, {103, 113}, {104, 59}, {105, 42}, {106, 60}, {107, 47},
    {110, 61}, {111, 32}, {112, 62}, {113, 33}, {114, 48}, {115, 34}, {116, 49}, {117, 35},
    {118, 50}, {119, 36}, {120, 51}, {121, 37}, {122, 52}, {123, 38}, {124, 53}, {125, 39},
    {126, 46}, {127, 54}, {128, 63}, {129, 103}, {130, 55}, {131, 102}, {132, 56}, {133, 58},
    {134, 57}, {135, 2}, {136, 87}, {137, 206}, {138, 88}, {140, 89}, {142, 90}, {144, 91},
    {146, 92}, {150, 44}, {152, 43}, {157, 173}, {163, 175}, {169, 172}, {178, 15}, {184, 140},
    {186, 141}, {188, 14}, {190, 132}, {192, 133}, {194, 201},
};

const char* edgeName(GPIO_EDGE edge)
{
    switch (edge) {
    case GPIO_EDGE_NONE: return "none";
    case GPIO_EDGE_RISING: return "rising";
    case GPIO_EDGE_FALLING: return "falling";
    default: return "both";
    }
}
}

GPIO::GPIO(qint32 pin)
    : myPin(pin)
{
    if (myPin == 0)
        return;
    myFolder = RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1").arg(myPin));
    SysfsFile::writeNumber(RootPath::resolve(QStringLiteral("/sys/class/gpio/export")), myPin);
}

void GPIO::setDirection(GPIO_DIRECTION direction)
{
    writeAttribute("direction", direction == GPIO_OUT ? "out" : "in");
}

bool GPIO::setValue(GPIO_VALUE value)
{
    return setValue(static_cast<qint32>(value));
}

bool GPIO::setValue(qint32 value)
{
    return writeAttribute("value", value != 0 ? "1" : "0");
}

quint32 GPIO::getValue() const
{
    if (myPin == 0)
        return 0;
    return static_cast<quint32>(SysfsFile::readNumber(myFolder + QStringLiteral("/value")));
}

void GPIO::setEdge(GPIO_EDGE edge)
{
    writeAttribute("edge", edgeName(edge));
}

qint32 GPIO::sodimToLinux(qint32 sodimPin)
{
    const auto end = std::end(kSodimPins);
    const auto found = std::lower_bound(std::begin(kSodimPins), end, sodimPin,
        [](const PinMapEntry& entry, qint32 pin) { return entry.sodim < pin; });
    return found != end && found->sodim == sodimPin ? found->gpio : 0;
}

bool GPIO::writeAttribute(const char* name, const QByteArray& text) const
{
    if (myPin == 0)
        return true;
    return SysfsFile::write(myFolder + QLatin1Char('/') + QLatin1String(name), text);
}
