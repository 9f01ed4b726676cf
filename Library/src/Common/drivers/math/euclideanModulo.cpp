#include "Common/drivers/math/euclideanModulo.h"

#include <cmath>

double euclideanModulo(double val, double max)
{
    return std::fmod(max + std::fmod(val, max), max);
}
