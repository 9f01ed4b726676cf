/*
 * Compares channels exactly, so phases of 0 and 360 degrees differ.
 */
#include "ServiceChan.h"

bool ServiceChan::operator==(const ServiceChan& other) const
{
    return m_rms == other.m_rms && m_phase == other.m_phase;
}
