#include "ProbeCalStruct_1_1.h"

namespace {
// 1.0.x records carry no date; this one stands for all of them.
QDateTime legacyCalDate()
{
    return QDateTime::fromString(QStringLiteral("2020-09-12"), QStringLiteral("yyyy-MM-dd"));
}

// 1.0.x tables have one point more. Point 11 is dropped when it is empty, so
// nothing is lost; a full table must lose one, and then point 0 goes.
template<class NewRange, class OldRange>
void copyTable(NewRange& to, const OldRange& from)
{
    constexpr int lastOld = OldRange::numPoints - 1;
    const int first = from.pwl[lastOld].amplitude != 0 ? 1 : 0;
    for (int k = 0; k < NewRange::numPoints; ++k)
        to.pwl[k] = from.pwl[k + first];
}
}

template<quint8 Build>
void ProbeCalStruct_1_1<Build>::setCalDate(const QDateTime& dateTime)
{
    calDate = dateTime.isValid() ? dateTime.toUTC().toMSecsSinceEpoch() : 0;
}

template<quint8 Build>
void ProbeCalStruct_1_1<Build>::updateFromPrevRev()
{
    if constexpr (Build == 0) {
        ProbeCalImage::upgrade(*this, [this](const Prev& old) {
            *this = ProbeCalStruct_1_1();
            setModel(old.getModel());
            setSerial(old.getSerial());
            setCalDate(legacyCalDate());
            for (int r = 0; r < numRanges; ++r) {
                ProbeCalRange& range = ranges[r];
                const typename Prev::ProbeCalRange& oldRange = old.ranges[r];
                range.conversionFactor = oldRange.conversionFactor;
                range.phaseCorrection = oldRange.phaseCorrection;
                range.minValue = oldRange.minValue;
                range.maxValue = oldRange.maxValue;
                copyTable(range, oldRange);
            }
            measureType = old.measureType;
            // 1.0.x let a probe without any range be calibrated; it calibrates
            // nothing, and 1.1.x asks a calibrated probe for a range.
            calibrated = old.calibrated && ProbeCalImage::hasRange(old);
        });
    } else {
        // 1.1.1 turned the sign convention of every phase correction around.
        ProbeCalImage::upgrade(*this, [this](const Prev&) {
            for (ProbeCalRange& range : ranges) {
                range.phaseCorrection = -range.phaseCorrection;
                for (ProbeCalPoint& point : range.pwl)
                    point.phaseCorr = -point.phaseCorr;
            }
        });
    }
}

template struct ProbeCalStruct_1_1<0>;
template struct ProbeCalStruct_1_1<1>;
