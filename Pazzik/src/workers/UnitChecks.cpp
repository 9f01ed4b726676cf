/*
 * Judges device information and calibration records that were read earlier; nothing here talks to
 * hardware or keeps state. Each check returns the first problem it meets, or an empty error when
 * there is none, so the order of the tests decides which message the user sees. serialBusError()
 * goes through the socket modules with moduleError() and then the transformer and Ludran3 boards.
 * The two calibration checks compare a stored calibration with the unit it is used in.
 */
#include "workers/UnitChecks.h"

#include <QCoreApplication>
#include <QMap>

// Each entry is the software name, a comma with a space, and the version without its letter,
// exactly as moduleError() joins them. A different separator would make every such module fail.
const QStringList UnitChecks::oldVrmVersions{QStringLiteral("VRM-MB, 5.3.0"), QStringLiteral("VRM-MB, 5.3.1"),
                                             QStringLiteral("VRM-MB, 5.3.2")};

namespace {
QString checkText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

ErrorCodeString failure(const QString& message)
{
    return ErrorCodeString(ERR_INTERNAL, message);
}

// Socket modules that only fit some generators, and what is said otherwise.
struct SynthRestriction
{
    QVector<PazzikConfig::PZ_SYNTHESIZER_TYPES> allowed;
    // Starts with a space because it is appended directly after the quoted part number.
    const char* ending;
};

// Keyed by the full part number text. The table is built on the first call and lives until the
// program ends, so references and iterators into it stay valid.
const QMap<QString, SynthRestriction>& synthRestrictions()
{
    static const SynthRestriction threePhase{{PazzikConfig::ThreePhaseUnit}, " is only compatible for three phase units"};
    static const SynthRestriction singlePhase{{PazzikConfig::SinglePhaseUnit, PazzikConfig::SeriesParallelUnit},
                                             " is only compatible for single phase or series-parallel units"};
    static const QMap<QString, SynthRestriction> table{
        {QStringLiteral("846-0023-0000-0G03"), threePhase},
        {QStringLiteral("846-0023-0001-0G03"), threePhase},
        {QStringLiteral("846-0023-0002-0G03"), singlePhase},
        {QStringLiteral("846-0023-0003-0G03"), singlePhase},
    };
    return table;
}

ErrorCodeString moduleError(const SerialMcDeviceInfo& module, const PazzikConfig& config, qint32 expectedVrms)
{
    // Addresses count from 0 and messages from 1, so address 2 is reported as 3.
    const QString n = QString::number(module.addr + 1);
    const QString& name = module.runningAppSwName;
    const QString partNumber = module.partNumber.toString();
    // The expected modules must fill the lowest addresses: with two expected, addresses 0 and 1
    // have to report a VRM, and one at address 2 or above is refused.
    const bool expected = module.addr < expectedVrms;
    if (expected && !name.contains(QLatin1String("VRM")))
        return failure(QStringLiteral("Internal Communication error with socket ") + n);
    if (!expected && name.contains(QLatin1String("VRM")))
        return failure(QStringLiteral("Found unexpected VRM ") + n);
    // This kind is judged by version alone and returns here, so the part number rules below do not
    // apply to it. "VRM-MB" at 5.3.1 is in the list and passes; a version outside the list is
    // refused, whether lower or higher.
    if (name.contains(QLatin1String("VRM-MB"))) {
        if (!UnitChecks::oldVrmVersions.contains(name + QStringLiteral(", ") + module.runningAppVersion.toStringNoChar()))
            return failure(QStringLiteral("Found socket with OLD software at position ") + n);
        return ErrorCodeString();
    }
    // The part number is needed for the compatibility lookup that follows; an empty one would find
    // no entry and pass unnoticed.
    if ((name.contains(QLatin1String("VRM-MA")) || name.contains(QLatin1String("VRM-BL"))) && partNumber.isEmpty())
        return failure(QStringLiteral("Found VRM with no part number at position ") + n);
    const auto restriction = synthRestrictions().find(partNumber);
    // A part number that is not in the table has no restriction and fits any generator type.
    if (restriction != synthRestrictions().end() && !restriction->allowed.contains(config.synthType))
        return failure(QStringLiteral("VRM ") + n + QStringLiteral(" with part number \"") + partNumber
                       + QStringLiteral("\"") + QLatin1String(restriction->ending));
    return ErrorCodeString();
}
}

ErrorCodeString UnitChecks::serialBusError(const QVector<SerialMcDeviceInfo>& vrms, const SerialMcDeviceInfo& xfrm,
                                           const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    // Modules are taken in list order, so a faulty one hides problems of later modules and of the
    // boards below.
    for (const SerialMcDeviceInfo& module : vrms) {
        const ErrorCodeString error = moduleError(module, config, fixedConfig.numExpectedVrms);
        if (error.errorCode != ERR_NONE)
            return error;
    }
    // An empty software name stands for a board that did not report. It is an error on a unit that
    // has the board, and the reverse is an error on a unit without one.
    if (fixedConfig.hasXfrmBoard && xfrm.runningAppSwName.isEmpty())
        return failure(checkText("Internal Communication error with XFRM board"));
    if (!fixedConfig.hasXfrmBoard && !xfrm.runningAppSwName.isEmpty())
        return failure(checkText("Found unexpected XFRM control board"));
    if (fixedConfig.hasLudran3Board) {
        // The name is tested first so that a silent board is reported as a communication error and
        // not as old software.
        if (fixedConfig.ludran3BoardFpgaName.isEmpty())
            return failure(checkText("Internal Communication error with Ludran3 board"));
        // Both revisions are turned into integers to be ordered; 3.0.0 with letter A is the lowest
        // accepted.
        if (fixedConfig.ludran3BoardSoftwareRev.toInt() < Version(3, 0, 0, 'A').toInt())
            return failure(checkText("Ludran3 board has old software"));
    }
    return ErrorCodeString();
}

ErrorCodeString UnitChecks::wfgCalibrationError(const WfgCalibration_1_0_0& cal, const PazzikConfig& config,
                                                const PazzikFixedConfig& fixedConfig)
{
    // The record's own validity comes first, as the comparisons below rely on its fields.
    const ErrorCodeString invalid = cal.isValid();
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    // On a Ludran4 the calibration belongs to the Ludran3 board, so the board name is compared
    // with that one, and only when the board is present and has reported a name. Other units
    // compare with the main board.
    const bool station = fixedConfig.mainBoardFpgaName == QLatin1String("Ludran4");
    if (station && fixedConfig.hasLudran3Board && !fixedConfig.ludran3BoardFpgaName.isEmpty()) {
        if (cal.board != fixedConfig.ludran3BoardFpgaName)
            return failure(checkText("Waveform generator is calibrated for another board!"));
    } else if (!station && cal.board != fixedConfig.mainBoardFpgaName) {
        return failure(checkText("Waveform generator is calibrated for another board!"));
    }
    if (!cal.calibrated)
        return failure(checkText("Waveform generator is not calibrated!"));
    // For a unit updated from an old Pazzik the model and serial comparisons are skipped; the
    // board and calibrated checks above still apply.
    if (config.updatedFromOldPazzik)
        return ErrorCodeString();
    if (cal.model != fixedConfig.deviceModel)
        return failure(checkText("Waveform generator is calibrated for another unit!"));
    if (cal.serial != fixedConfig.deviceSerial)
        return failure(checkText("Waveform generator serial number does not match!"));
    return ErrorCodeString();
}

ErrorCodeString UnitChecks::metrologyCalibrationError(const MetCalibration_3_0_0& cal, const QString& model)
{
    // Stays empty for a model not named below, and the check then succeeds without looking at a
    // channel.
    QVector<int> tested;
    if (model == QLatin1String("Ludran1") || model == QLatin1String("Ludran2")) {
        tested = {0, 3};
    } else if (model == QLatin1String("Ludran4")) {
        // The choice depends on the model written in the calibration, not on the model passed in.
        // The two named ones leave out channels 1 and 4; the others test all six.
        const bool dc = cal.model == QLatin1String("Fexo14") || cal.model == QLatin1String("Fexo15");
        tested = dc ? QVector<int>{0, 2, 3, 5} : QVector<int>{0, 1, 2, 3, 4, 5};
    }
    for (int channel : tested) {
        // A coefficient of exactly 1.0 is taken as never calibrated, and one such channel is
        // enough to fail. Channels beyond the end of the record are passed over, so a short record
        // causes no bad access.
        if (channel < cal.chan.size() && cal.chan.at(channel).engCoef[1] == 1.0)
            return failure(checkText("Metrology is not calibrated!"));
    }
    return ErrorCodeString();
}
