#pragma once

#include "drivers/deviceDrivers/PazzikSerialClient.h"

#include <QByteArray>
#include <QString>

// File upload to a generator unit that still runs the older software.
class OldPzLudran3Controller : public PazzikSerialClient
{
    Q_OBJECT

public:
    explicit OldPzLudran3Controller(QObject* parent = nullptr);

    ErrorCodeString uploadFileProcess(const QString& fileName, const QByteArray& data);
};
