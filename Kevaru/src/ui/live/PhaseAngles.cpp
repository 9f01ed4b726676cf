#include "PhaseAngles.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/ui/Iu_Page.h"

namespace {
// The page base's rounding, which it keeps to its pages.
struct PhaseAngleRounding : Iu_Page
{
    using Iu_Page::decimalRoundOff;
};
}

double PhaseAngles::ang(double degrees)
{
    return euclideanModulo(PhaseAngleRounding::decimalRoundOff(degrees, 3), 360);
}

double PhaseAngles::angDiff(double degrees)
{
    // Adding 0 turns a negative zero into a positive one.
    return wrapPhase180(PhaseAngleRounding::decimalRoundOff(degrees, 3)) + 0.0;
}
