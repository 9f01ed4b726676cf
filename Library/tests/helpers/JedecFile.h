#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

// A MachXO2 JEDEC fuse file built by hand, laid out as the vendor tools
// write one: header notes with the device name, the configuration rows, the
// user-flash (UFM) rows, feature row, user code, checksum and ETX.
class JedecFile
{
public:
    JedecFile(const QByteArray& part, int cfgPageCount)
        : partName(part), cfg(cfgPageCount, QByteArray(16, '\0')) {}

    // One fuse row: 128 characters, most significant bit of each byte first.
    static QByteArray row(const QByteArray& page)
    {
        QByteArray bits;
        for (char byte : page) {
            for (int bit = 7; bit >= 0; --bit)
                bits.append((quint8(byte) >> bit) & 1 ? '1' : '0');
        }
        return bits;
    }

    QByteArray text() const
    {
        QByteArray out("\x02*\r\n");
        out += "NOTE Fuse file of a test design*\r\n";
        if (!partName.isEmpty())
            out += "NOTE DEVICE NAME:\t" + partName + "*\r\n";
        out += "QF" + QByteArray::number((cfg.size() + ufm.size()) * 128) + "*\r\nG0*\r\nF0*\r\nL000000\r\n";
        for (const QByteArray& page : cfg)
            out += row(page) + "\r\n";
        out += "*\r\n";
        if (!ufm.isEmpty()) {
            out += "NOTE TAG DATA*\r\nL" + QByteArray::number(cfg.size() * 128) + "\r\n";
            for (const QByteArray& page : ufm)
                out += row(page) + "\r\n";
            out += "*\r\n";
        }
        out += "E" + row(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x81", 8)) + "\r\n";
        out += row(QByteArray("\x04\x20", 2)).left(16) + "*\r\n";
        out += "UH000000A5*\r\nC1234*\r\n\x03" "0000\r\n";
        return out;
    }

    bool save(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text()) >= 0;
    }

    QByteArray partName;
    QVector<QByteArray> cfg; // one 16-byte page per configuration row
    QVector<QByteArray> ufm;
};
