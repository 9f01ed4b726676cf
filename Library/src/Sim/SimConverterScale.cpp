/*
 * Builds a default calibration from the same volts and amps per count that the simulator converts
 * with, so the two cannot drift apart.
 */
#include "Sim/SimConverterScale.h"

MetCalibration SimConverterScale::unitCalibration(const QVector<bool>& voltage, const QVector<qint32>& partner)
{
    MetCalibration cal;
    cal.calDate = QDateTime(QDate(2024, 1, 15), QTime(9, 0), Qt::UTC);
    cal.technician = QStringLiteral("SIM");
    cal.serialNo = QStringLiteral("SIM-00001");
    cal.chan.resize(voltage.size());
    for (int c = 0; c < voltage.size(); ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = voltage[c] ? MetCalibration::MetVoltageChannel : MetCalibration::MetCurrentChannel;
        chan._chanIndex = c;
        // value() gives 0 past the end of the list, so a channel without an entry in partner
        // points at channel 0.
        chan.calPtsChan = partner.value(c);
        chan.engCoef[0] = 0;
        chan.engCoef[1] = unitsPerCount(voltage[c]);
    }
    return cal;
}
