#pragma once

#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Sim/I_SimMcCommandSet.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QString>

// A generator unit as a test scripts it: every command is acknowledged, echo
// sends its body back, the identity commands (name, revision, the older
// revision command, fixed configuration, status) answer as a unit of this
// program's version would, the JSON tunnel gathers chunks up to the one that ends
// in NUL and answers that one with the reply it was given, an upload (current or older numbering) is put
// together and checked against the CRC of its end command, and any command
// may be given the answer it is to receive instead. The unit at the
// no-acknowledgement address takes everything and answers nothing. Safe from
// any thread.
class SimLudran3Commands : public I_SimMcCommandSet
{
public:
    explicit SimLudran3Commands(bool answers = true) : answering(answers) {}

    bool handles(quint8 cmd0) const override;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) override;

    // Until cleared, cmd0 gets this answer.
    void script(quint8 cmd0, const SimMcAnswer& answer);
    void clearScript();
    // What the last chunk of a tunnelled message is answered with.
    void setJsonReply(const QByteArray& reply);
    // The last whole message the tunnel carried, its NUL included.
    QByteArray jsonMessage() const;

    // The last upload that ended with a matching CRC.
    QString uploadedName() const;
    QByteArray uploadedData() const;

private:
    static PazzikFixedConfig identity();
    static QByteArray compactJson(const QJsonObject& object);
    SimMcAnswer upload(const BppFrame& request);
    SimMcAnswer tunnel(const BppFrame& request);

    mutable QMutex mutex;
    const bool answering;
    QMap<quint8, SimMcAnswer> scripted;
    QByteArray jsonReply = QByteArray("{}", 3);
    QByteArray jsonGathering;
    QByteArray jsonDone;
    bool receiving = false;
    QString name;
    QByteArray data;
    QString doneName;
    QByteArray doneData;
};
