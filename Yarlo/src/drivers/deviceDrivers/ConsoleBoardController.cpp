/*
 * Passes the shared port settings and a board's address to the base controller, and sends commands
 * that expect no reply bytes.
 */
#include "ConsoleBoardController.h"

#include "Linux/drivers/serial/BppFrame.h"

#include <cmath>

ConsoleBoardController::ConsoleBoardController(quint8 address, QObject* parent)
    : McController(QString::fromLatin1(busPortName), busBaud, txEnableGpio, address, parent)
{
}

// Counts ten bits per byte and rounds up: 231 bytes, overhead included, take 10.03 ms and give 11.
qint32 ConsoleBoardController::lineTimeMs(qint32 bodyLength)
{
    return qint32(std::ceil((bodyLength + BppFrame::overhead) * 10.0 * 1000.0 / busBaud));
}

ErrorCodeString ConsoleBoardController::send(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeoutMs,
                                             qint32 attempts)
{
    return ownCommand(cmd0, cmd1, body.constData(), quint16(body.size()), nullptr, 0, timeoutMs, attempts);
}
