#pragma once

// Which vector instructions this processor has, asked once at run time: the
// library is built for the plain instruction set of its target, and a kernel
// written for wider registers runs only where they exist.
class CpuVectorSupport
{
public:
    // 4-wide double arithmetic with fused multiply-add (x86 AVX2 and FMA).
    // Always false on other processors, e.g. the instrument's ARM core.
    static bool hasAvx2Fma();
};
