#pragma once

#include <QByteArray>
#include <QString>

// The vehicle side's SLAC settings, read from the section "default" of the
// configuration file that the core unpacks with the modem tools. Keys are
// matched without regard to case and blanks ("network membership key" is
// NetworkMembershipKey); a missing file, key or unreadable value keeps the
// default. The defaults hold the built-in keys, so a shipped file can set
// its own without a change to the program.
class SlacConfig
{
public:
    static constexpr int vehicleIdentifierSize = 17;
    static constexpr int networkKeySize = 16;
    static constexpr int networkIdentifierSize = 7;
    static constexpr qint64 maximumFileSize = 64 * 1024;

    // As the system names it; resolve it under the path root to open it.
    static QString filePath();

    static SlacConfig fromFile(const QString& resolvedPath);
    static SlacConfig fromText(const QByteArray& text);

    QByteArray vehicleIdentifier = QByteArray(vehicleIdentifierSize, '\0');
    QByteArray networkMembershipKey = QByteArray::fromHex("7C1E0A96B4D2F3851E6A0C97D4B2E158");
    QByteArray networkIdentifier = QByteArray::fromHex("3E71C9A05D4F82");
    quint32 attenuationThreshold = 40; // dB, highest average still connected
    quint32 mSoundPause = 20;          // ms between M-Sounds
    quint32 settleTime = 10;           // s after each key change
    quint32 chargeTime = 2;            // s, kept in the session only

private:
    void set(const QString& key, const QString& value);
};
