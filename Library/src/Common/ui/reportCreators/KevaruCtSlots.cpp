/*
 * Sorts CT results into three slots by the sequence result they name and finds the ratio row for
 * each filled slot. All of this happens in the constructor; the other methods only read the slots
 * and the context, which is held by reference and must outlive them.
 */
#include "KevaruCtSlots.h"

KevaruCtSlots::KevaruCtSlots(const KevaruReportContext& context, const QVector<CtTestResult>& results)
    : context(context)
{
    // Of several results for the same CT, the last one in the list stays.
    for (const CtTestResult& each : results) {
        const int ct = slotOf(each);
        if (ct >= 0)
            result[ct] = each;
    }
    for (int ct = 0; ct < 3; ++ct) {
        present[ct] = result[ct].recordKey != 0;
        if (!present[ct])
            continue;
        const CtSequenceResult& run = context.sequenceResult.ctSequenceResult[ct];
        // The ratio follows the serial number, so the tested CT may sit in another position at the
        // station. The first match wins; without one the ratio stays at its default.
        for (int station = 0; station < 3; ++station) {
            if (context.site.ct[station].ctSerial == run.ctSerial) {
                ratio[ct] = context.site.ct[station].getCtRatio(run.ctPriNoml, run.ctSecNoml);
                break;
            }
        }
    }
}

int KevaruCtSlots::slotOf(const CtTestResult& each) const
{
    for (int ct = 0; ct < 3; ++ct) {
        const qint64 key = context.sequenceResult.ctSequenceResult[ct].recordKey;
        // Key 0 marks an unused position, so a result whose own key is 0 cannot match it.
        if (key != 0 && each.ctSequenceResultKey == key)
            return ct;
    }
    return -1;
}

bool KevaruCtSlots::isValid(int ct) const
{
    return present[ct] && !result[ct].testError.contains(QLatin1String("Skipped"))
           && !result[ct].testError.contains(QLatin1String("Invalid"));
}

double KevaruCtSlots::stationBurdenClassValue(int ct) const
{
    return burdenClassValue(context.site.ct[ct].getCtRatio(ratio[ct].priNoml, ratio[ct].secNoml));
}

CtRatio KevaruCtSlots::stationRatio(int ct) const
{
    const CtSequenceResult& run = context.sequenceResult.ctSequenceResult[ct];
    return context.site.ct[ct].getCtRatio(run.ctPriNoml, run.ctSecNoml);
}

double KevaruCtSlots::classLimit(int ct, const CtBurdenAndRatioMeasurement& measurement) const
{
    // A secondary current of 2.5 on a nominal 5 asks for the class limit at 0.5 of rated current.
    return AccuracyClass::ofCt(ratio[ct].accClass, measurement.secCurrent / ratio[ct].secNoml).ratioLimit();
}

double KevaruCtSlots::getFixedAccuracyClassValue(double relAccClassVal, const QString& accuracyClass)
{
    return AccuracyClass::resolvedLimit(relAccClassVal, accuracyClass);
}
