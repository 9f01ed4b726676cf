#include "SimScenarioBase.h"

#include "Common/structs/jsonable/PeerJsonParser.h"

#include <QFile>

QVector<SimScenarioMember> SimScenarioBase::allMembers()
{
    QVector<SimScenarioMember> all = members();
    all.append({QStringLiteral("faults"),
                [this](const QJsonValue& value, const QString& key) {
                    return faults.read(value, faultCatalogue(), key);
                },
                [this] { return faults.toJson(); }});
    return all;
}

ErrorCodeString SimScenarioBase::readJson(const QJsonObject& object)
{
    return SimScenarioMember::readObject(allMembers(), object, QString());
}

QJsonObject SimScenarioBase::writeJson() const
{
    // Writing only reads the members the table binds.
    return SimScenarioMember::writeObject(const_cast<SimScenarioBase*>(this)->allMembers());
}

ErrorCodeString SimScenarioBase::readFileObject(const QString& path, QJsonObject& object)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + path);
    if (file.size() > maxFileSize)
        return ErrorCodeString(ERR_BAD_DATA,
                               QStringLiteral("Scenario file is larger than %1 bytes: ").arg(maxFileSize) + path);
    // Bounded again as it is read: the size of a pipe or of a file still growing says nothing.
    const QByteArray content = file.read(maxFileSize + 1);
    if (content.size() > maxFileSize)
        return ErrorCodeString(ERR_BAD_DATA,
                               QStringLiteral("Scenario file is larger than %1 bytes: ").arg(maxFileSize) + path);
    // The JSON connection's parser: a repeated key is refused by name, where
    // Qt's own would keep the last value and leak the first on every reload.
    const PeerJsonParser::Result parsed = PeerJsonParser(maxDocumentBytes).parse(content);
    switch (parsed.verdict) {
    case PeerJsonParser::Parsed:
        object = parsed.object;
        return ErrorCodeString();
    case PeerJsonParser::Refused:
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Scenario file refused: ") + parsed.error.errorString);
    case PeerJsonParser::Invalid:
        break;
    }
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Scenario file is no JSON object: ") + path);
}
