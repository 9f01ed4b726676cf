#pragma once

#include "Sim/SimRawEthernetModel.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

#include <memory>

// The charger's side of SLAC behind the simulated "eth1", with both
// power-line modems: it answers the vehicle's key settings as its modem,
// its parameter request, sounds and match request as the charger, and
// reports every group at the set attenuation once the last M-Sound came.
// Named faults make the charger or the modem fail as real ones do.
class SimSlacPeer
{
public:
    enum class Fault {
        None,
        SilentCharger, // never answers CM_SLAC_PARAM
        KeyRefused,    // the modem refuses every key
        SilentModem,   // the modem never answers a key
        NoGroups,      // the attenuation report holds no group
    };

    static QByteArray chargerAddress() { return QByteArray::fromHex("02c0ffee0001"); }
    static constexpr int groups = 58;
    static constexpr quint8 numSounds = 10;
    static constexpr quint8 timeOut = 6; // 100 ms steps

    explicit SimSlacPeer(std::shared_ptr<SimRawEthernetModel> link);
    ~SimSlacPeer();
    SimSlacPeer(const SimSlacPeer&) = delete;
    SimSlacPeer& operator=(const SimSlacPeer&) = delete;

    void setAttenuation(quint8 dB);
    void setFault(Fault fault);
    // The network the charger hands over in its match confirmation.
    void setNetwork(const QByteArray& nmk, const QByteArray& nid);

    // The charger has confirmed a match since the vehicle's last parameter
    // request: the two are on one logical network.
    bool matched() const;
    // The cable is out: the logical network is gone until the next match.
    void dropMatch();

    // Message types the vehicle sent, in order.
    QVector<quint16> heard() const;
    // The keys the vehicle set into its modem, in order.
    QVector<QByteArray> keysSet() const;

private:
    void hear(const QByteArray& frame);
    void answerKey(const QByteArray& vehicle, const QByteArray& body);
    void answerParam(const QByteArray& vehicle, const QByteArray& body);
    void countSound(const QByteArray& vehicle, const QByteArray& body);
    void answerMatch(const QByteArray& vehicle, const QByteArray& body);
    void reply(const QByteArray& destination, const QByteArray& source, quint16 type, const QByteArray& body);

    std::shared_ptr<SimRawEthernetModel> link;
    mutable QMutex mutex;
    quint8 attenuation = 20;
    Fault fault = Fault::None;
    QByteArray nmk = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QByteArray nid = QByteArray::fromHex("0a0b0c0d0e0f01");
    int soundsHeard = 0;
    bool isMatched = false;
    QVector<quint16> types;
    QVector<QByteArray> keys;
};
