// Which way the Moon's lit side faces on the sky.
#ifndef LUMATERRA_ASTRO_BRIGHT_LIMB_H
#define LUMATERRA_ASTRO_BRIGHT_LIMB_H

// The position angle of the Moon's bright limb in degrees, reduced to
// [0, 360): the direction from the centre of the Moon's disc to the middle
// of its lit limb, counted from the north point of the disc through the
// east (Meeus, Astronomical Algorithms, chapter 48, 48.5), from the Sun's
// and the Moon's right ascension and declination in degrees. 90 is a Moon
// lit on its east side (waning), 270 one lit on its west side (waxing).
double BrightLimbAngle(double sunRightAscension, double sunDeclination, double moonRightAscension,
                       double moonDeclination);

#endif
