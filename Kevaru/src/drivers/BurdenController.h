#pragma once

#include "drivers/CtBoardFpga.h"

#include <QObject>
#include <QTimer>
#include <QVector>

// Sets the CT board's burden resistance (two potentiometers loaded with the
// same code) from a value in ohms, at once or as a ramp of one code every
// 5 ms. Codes come from the burden table, calibrated by the burden
// calibration mode into "BRDN_Calibration.json". A ramp the board stops
// taking (a failed write) ends and says so, rather than wait for a code the
// potentiometers never reach. Lives in its owner's thread.
class BurdenController : public QObject
{
    Q_OBJECT

public:
    static constexpr int rdacIncramentRate = 1;
    static constexpr int rdacRampInterval = 5; // ms
    static constexpr int minRdac = 15;
    static const QString calibrationFile;
    static const QVector<double> burdensList; // ohms
    static const QVector<quint8> defaultRdacs;

    explicit BurdenController(QObject* parent = nullptr);
    // Leaves both potentiometers at code 0.
    ~BurdenController() override;

    ErrorCodeString setRdac(quint8 rdac);
    void rampToRdac(quint8 rdac);
    ErrorCodeString setBurden(double burden);
    void rampToBurden(double burden);
    // The code of a burden, interpolated in the table; 0 at or below 0 ohm
    // (and for a value that is not a number), the last code above the table.
    quint8 getRdac(double burden) const;
    bool isRamping() const { return ticker.isActive(); }
    ErrorCodeString setBurdenEnabled(bool enabled);
    const QVector<quint8>& getRdacList() const { return rdacsList; }

signals:
    void rampFailed(const ErrorCodeString& error);

public slots:
    void tickerSlot();

private:
    void loadCalibration();

    CtBoardFpga fpga;
    QTimer ticker;
    quint8 targetRdac = 0;
    QVector<quint8> rdacsList = defaultRdacs;
};
