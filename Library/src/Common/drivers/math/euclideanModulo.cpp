/*
 * Wraps by applying std::fmod twice, because a single pass keeps a negative sign.
 */
#include "Common/drivers/math/euclideanModulo.h"

#include <cmath>

double euclideanModulo(double val, double max)
{
    return std::fmod(max + std::fmod(val, max), max);
}

double wrapPhase180(double degrees)
{
    // 190 becomes 370, wraps to 10, and less 180 gives -170.
    return euclideanModulo(euclideanModulo(degrees, 360) + 180, 360) - 180;
}
