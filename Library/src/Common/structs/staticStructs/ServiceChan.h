#pragma once

// One source channel of a service: a voltage in volts, or a current as a
// multiple of the meter's test amps (negative rms); rms 0 means unused.
class ServiceChan
{
public:
    ServiceChan() = default;

    double rms() const { return m_rms; }
    double phase() const { return m_phase; }

    bool operator==(const ServiceChan& other) const;
    bool operator!=(const ServiceChan& other) const { return !(*this == other); }

private:
    friend class Service;
    // Only the service table gives channels values.
    ServiceChan(double rms, double phase) : m_rms(rms), m_phase(phase) {}

    double m_rms = 0;
    double m_phase = 0;
};
