#pragma once

// Phase angles as the live views and the scan result show them.
class PhaseAngles
{
public:
    PhaseAngles() = delete;

    // Rounded to 3 decimals, then wrapped into [0, 360).
    static double ang(double degrees);
    // A difference of angles as shown: rounded to 3 decimals, wrapped into
    // [-180, 180), never "-0.000".
    static double angDiff(double degrees);
};
