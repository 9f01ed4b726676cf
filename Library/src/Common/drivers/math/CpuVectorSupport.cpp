/*
 * Gives true only when both AVX2 and FMA are present, remembering the first answer.
 */
#include "Common/drivers/math/CpuVectorSupport.h"

bool CpuVectorSupport::hasAvx2Fma()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return supported;
#else
    return false;
#endif
}
