#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// Connector port types of EV chargers. Only the five named types are
// supported and offered; the others exist as values and answer the
// predicates, but their text and JSON form is "Unknown".
namespace PortType {

enum PORT_TYPE : qint32 {
    UNKNOWN = -1,
    CCS1_AC = 0,
    CCS1_DC = 1,
    CCS2_AC = 2,
    CCS2_DC = 3,
    TESLA_AC = 4,
    TESLA_DC = 5,
    CHADEMO = 6,
    GBT_AC = 7,
    GBT_DC = 8,
    CHAOJI = 9,
};

bool isCcs1(PORT_TYPE type);
bool isCcs2(PORT_TYPE type);
bool isTesla(PORT_TYPE type);
bool isGbt(PORT_TYPE type);
bool isChademo(PORT_TYPE type);
bool isChaoji(PORT_TYPE type);
// The charger delivers DC on this port.
bool isDcTest(PORT_TYPE type);

// "Unknown" for a type without a name.
QString toQString(const PORT_TYPE& type);
// UNKNOWN for a text that names no type.
PORT_TYPE fromQString(const QString& text);
// Text form of a database column.
void fromQString(const QString& text, PORT_TYPE& type);

// A JSON value that is not a string leaves the target unchanged.
QJsonValue toQJsonValue(PORT_TYPE type);
void fromQJsonVal(const QJsonValue& json, PORT_TYPE& type);

// The supported types in ascending order; always the same object.
const QVector<PORT_TYPE>& allPortTypes();
QStringList allSupportedPortModelNames();

}

Q_DECLARE_METATYPE(PortType::PORT_TYPE)
