#include "ProbeCalStruct_1_0.h"

// The first revision also owns the records written before revisions were
// numbered, so anything up to it counts as its own.
template<quint8 Build>
bool ProbeCalStruct_1_0<Build>::isRevCorrect() const
{
    if constexpr (Build == 0)
        return rev <= revision();
    else
        return rev == revision();
}

template<quint8 Build>
void ProbeCalStruct_1_0<Build>::updateFromPrevRev()
{
    if constexpr (Build == 1) {
        // 1.0.0 stored the factors divided by 128/pi. An absent range keeps
        // its -1 marker: scaled, it would read as a present range.
        ProbeCalImage::upgrade(*this, [this](const Prev&) {
            constexpr double scale = 40.74366543152521;
            for (ProbeCalRange& range : ranges) {
                if (range.isPresent())
                    range.conversionFactor = static_cast<float>(double(range.conversionFactor) * scale);
            }
        });
    }
}

template struct ProbeCalStruct_1_0<0>;
template struct ProbeCalStruct_1_0<1>;
