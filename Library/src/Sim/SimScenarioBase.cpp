#include "SimScenarioBase.h"

#include <QFile>
#include <QJsonDocument>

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
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (!document.isObject())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Scenario file is no JSON object: ") + error.errorString());
    object = document.object();
    return ErrorCodeString();
}
