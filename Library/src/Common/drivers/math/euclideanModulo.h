#pragma once

// val brought into [0, max) for a positive max, whatever the sign of val:
// ring positions and phases wrap with it.
double euclideanModulo(double val, double max);

// An angle in degrees brought into [-180, 180): wrapped into [0, 360) first,
// so that angles far outside a turn land where their one-turn form does.
double wrapPhase180(double degrees);
