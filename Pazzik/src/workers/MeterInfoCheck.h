#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Meter.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>
#include <QVector>

class StationStore;

// The meters an operator or a client puts in the sockets, checked against
// the unit, the sockets and the meters stored with the same serials, and
// the edited ones stored. Answers the first failure with the unit's code and
// text; nothing is stored unless every check passes.
class MeterInfoCheck
{
public:
    // What the checks read of the unit.
    struct Unit
    {
        QString model;
        PazzikStatus::PZ_OPERATING_MODE mode = PazzikStatus::PZ_MODE_IDLE;
        QVector<MeterConnStatus> sockets;
        quint8 meterForm = 0;
        qint32 numExpectedSockets = 0;
        QVector<quint8> applicableMeterForms;
        PazzikConfig::PZ_SYNTHESIZER_TYPES synthType = PazzikConfig::NoSynthesizer;
    };

    MeterInfoCheck() = delete;

    // "Universal" or nothing becomes the first meter's form's own service.
    static QString resolveService(const QVector<Meter>& meters, const QString& service,
                                  PazzikConfig::PZ_SYNTHESIZER_TYPES synthType);
    // Checks, stores the edited meters and gives the list the status takes:
    // a new meter whose serial is stored becomes the stored one.
    static ErrorCodeString apply(const QVector<Meter>& meters, const QString& service, const Unit& unit,
                                 StationStore& db, QVector<Meter>* accepted);
    // A meter taken out of its socket: its type stays, its identity goes.
    static Meter withoutIdentity(const Meter& meter);
    // The list a unit starts with for a form.
    static QVector<Meter> defaultMeters(quint8 form, const QString& metCalModel, qint32 sockets);

private:
    static ErrorCodeString unitError(const QVector<Meter>& meters, const QString& service, const Unit& unit);
    static ErrorCodeString meterError(const Meter& meter, const Meter& first, int socket, const Unit& unit,
                                      StationStore& db, Meter* stored);
};
