#pragma once
// Angles of the script commands, in degrees and computed in long double. Sine and cosine bring
// the angle to within 45 degrees of a whole quarter turn first (exact in degrees), so that the
// quarter turns themselves give exact values (COS(90) is 0, SIN(180) is 0).

namespace tedit_u {

long double SinDegrees(long double degrees);
long double CosDegrees(long double degrees);
// Arc tangent and arc cosine in degrees; ArcCosDegrees expects -1 <= x <= 1.
long double ArcTanDegrees(long double x);
long double ArcCosDegrees(long double x);
// Arc sine in degrees, -90..90; expects -1 <= x <= 1.
long double ArcSinDegrees(long double x);

// The value as a double; a value beyond the double range (or not finite) fails the command.
double CheckedToDouble(long double v);

}  // namespace tedit_u
