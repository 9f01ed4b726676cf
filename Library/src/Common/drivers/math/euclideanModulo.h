#pragma once

// val brought into [0, max) for a positive max, whatever the sign of val:
// ring positions and phases wrap with it.
double euclideanModulo(double val, double max);
