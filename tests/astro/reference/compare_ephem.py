"""Compares the astronomy's Sun, Moon and lunar phase with PyEphem at many
dates from 1950 to 2099.

Usage: compare_ephem.py PRINT_POSITIONS_PROGRAM [NUMBER_OF_DATES]

The program reads Julian dates on standard input and prints, per date, the
Sun's right ascension and declination, the Moon's ecliptic longitude and
latitude, and the lunar phase; with --terms it prints the Moon's periodic
terms. Our formulas take UTC as dynamical time, so each date is handed to
PyEphem shifted back by its delta T: PyEphem's dynamical time then equals our
argument. PyEphem's astrometric geocentric positions, referred to the equinox
of the date, stand for the mean-of-date positions we compute (light time moves
the Moon by well under 0.001 degree and the Sun by 20 arc seconds, which the
Sun's tolerance covers).

Two kinds of check:
- every difference at every date within the tolerance of its method;
- for the Moon, row by row: the differences from PyEphem, projected onto the
  argument of each row of the periodic terms, give how far that row's
  coefficient is off. The truncated theory leaves only small projections
  (tens of units of 0.000001 degree); a row left out, of the wrong sign, with
  a mistyped coefficient or with wrong multiples shows up as a projection of
  the size of the error, down to the smallest rows of the tables.

Exits 77 (skipped) when PyEphem is not installed, 1 on any difference beyond
its tolerance, 0 otherwise.
"""

import math
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("PyEphem is not installed (Debian package python3-ephem); skipping")
    sys.exit(77)

DUBLIN_EPOCH = 2415020.0  # PyEphem counts days from 1899 December 31.5
FIRST = 2433282.5         # 1950 January 1, 0h
LAST = 2488069.5          # 2100 January 1, 0h
DEFAULT_DATES = 2000

# Tolerances in degrees, each a little above the method's own accuracy.
# The Moon: ELP-2000/82 truncated to the published rows, about 10" in
# longitude and 4" in latitude.
MOON_LONGITUDE_TOLERANCE = 0.005
MOON_LATITUDE_TOLERANCE = 0.0025
# The Sun: Newcomb's mean elements with the equation of the centre only,
# geometric (no aberration), against an astrometric position.
SUN_RA_TOLERANCE = 0.015
SUN_DEC_TOLERANCE = 0.006
# The phase: a handful of corrections to the Moon's longitude, good to a few
# tenths of a degree of elongation.
PHASE_TOLERANCE_DEGREES = 0.45
# Row by row, in units of 0.000001 degree: below the smallest coefficients
# of the tables (294 in longitude, 107 in latitude).
LONGITUDE_ROW_TOLERANCE = 120
LATITUDE_ROW_TOLERANCE = 50


def sample_dates(count):
    # Spread by the golden ratio rather than at a fixed step: a fixed step
    # beats with the lunar periods and would alias one row's term into
    # another's. The dates fall at all times of day and all phases.
    golden = (math.sqrt(5.0) - 1.0) / 2.0
    return sorted(round(FIRST + (LAST - FIRST) * ((0.5 + i * golden) % 1.0), 6)
                  for i in range(count))


def signed_degrees(angle):
    """An angle difference in degrees brought into (-180, 180]."""
    angle = math.fmod(angle, 360.0)
    if angle <= -180.0:
        angle += 360.0
    elif angle > 180.0:
        angle -= 360.0
    return angle


def ephem_date_for_dynamical_time(jd):
    """The PyEphem date (UT) whose dynamical time is the Julian date jd."""
    date = jd - DUBLIN_EPOCH
    for _ in range(3):
        date = jd - DUBLIN_EPOCH - ephem.delta_t(ephem.Date(date)) / 86400.0
    return ephem.Date(date)


def reference(jd):
    date = ephem_date_for_dynamical_time(jd)
    sun = ephem.Sun()
    sun.compute(date, epoch=date)
    moon = ephem.Moon()
    moon.compute(date, epoch=date)
    moon_ecliptic = ephem.Ecliptic(ephem.Equatorial(moon.a_ra, moon.a_dec, epoch=date),
                                   epoch=date)
    sun_ecliptic = ephem.Ecliptic(ephem.Equatorial(sun.a_ra, sun.a_dec, epoch=date),
                                  epoch=date)
    return {
        "sun_ra": math.degrees(sun.a_ra),
        "sun_dec": math.degrees(sun.a_dec),
        "moon_lon": math.degrees(moon_ecliptic.lon),
        "moon_lat": math.degrees(moon_ecliptic.lat),
        "elongation": math.degrees(moon_ecliptic.lon - sun_ecliptic.lon) % 360.0,
    }


def run(program, args, text=""):
    return subprocess.run([program] + args, input=text, capture_output=True, text=True,
                          check=True).stdout.split("\n")


def our_positions(program, dates):
    rows = []
    for line in run(program, [], "".join("%.6f\n" % jd for jd in dates)):
        if line.strip():
            jd, sun_ra, sun_dec, moon_lon, moon_lat, phase = map(float, line.split())
            rows.append({"jd": jd, "sun_ra": sun_ra, "sun_dec": sun_dec,
                         "moon_lon": moon_lon, "moon_lat": moon_lat, "phase": phase})
    return rows


def our_terms(program):
    tables = {"A": [], "B": []}
    for line in run(program, ["--terms"]):
        if line.strip():
            table, *numbers = line.split()
            tables[table].append(tuple(int(n) for n in numbers))
    return tables["A"], tables["B"]


def lunar_arguments(jd):
    """D, M, M', F in radians and the eccentricity factor E at jd, from the
    mean elements of the lunar theory (precise enough to separate the rows)."""
    t = (jd - 2451545.0) / 36525
    d = 297.8502042 + 445267.1115168 * t - 0.00163 * t**2 + t**3 / 545868 - t**4 / 113065000
    m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t**2 + t**3 / 24490000
    mp = 134.9634114 + 477198.8676313 * t + 0.008997 * t**2 + t**3 / 69699 - t**4 / 14712000
    f = 93.2720993 + 483202.0175273 * t - 0.0034029 * t**2 - t**3 / 3526000 + t**4 / 863310000
    e = 1 - 0.002516 * t - 0.0000074 * t**2
    return [math.radians(x) for x in (d, m, mp, f)], e


def row_errors(residuals, arguments, table):
    """Least-squares amplitude of each row's term in the residuals."""
    errors = []
    for d, m, mp, f, _ in table:
        numerator = denominator = 0.0
        for residual, ((ad, am, amp, af), e) in zip(residuals, arguments):
            factor = (1.0, e, e * e)[abs(m)]
            s = factor * math.sin(d * ad + m * am + mp * amp + f * af)
            numerator += residual * s
            denominator += s * s
        errors.append(numerator / denominator)
    return errors


def check_rows(name, table, errors, tolerance):
    failures = 0
    worst = max(range(len(errors)), key=lambda i: abs(errors[i]))
    for i, ((d, m, mp, f, c), error) in enumerate(zip(table, errors)):
        if abs(error) > tolerance:
            print("%s row %d (%d, %d, %d, %d, %d): off by %+.0f units against PyEphem "
                  "(tolerance %d)" % (name, i + 1, d, m, mp, f, c, error, tolerance))
            failures += 1
    print("%-20s largest row error %+.0f units at row %d (tolerance %d)"
          % (name, errors[worst], worst + 1, tolerance))
    return failures


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) == 3 else DEFAULT_DATES
    dates = sample_dates(count)
    rows = our_positions(program, dates)
    if len(rows) != len(dates):
        print("expected %d lines from %s, got %d" % (len(dates), program, len(rows)))
        return 1
    longitude_terms, latitude_terms = our_terms(program)
    if len(longitude_terms) != 60 or len(latitude_terms) != 60:
        print("expected 60 + 60 periodic terms, got %d + %d"
              % (len(longitude_terms), len(latitude_terms)))
        return 1

    checks = [
        ("Sun right ascension", SUN_RA_TOLERANCE,
         lambda r, e: signed_degrees(r["sun_ra"] - e["sun_ra"])),
        ("Sun declination", SUN_DEC_TOLERANCE, lambda r, e: r["sun_dec"] - e["sun_dec"]),
        ("Moon longitude", MOON_LONGITUDE_TOLERANCE,
         lambda r, e: signed_degrees(r["moon_lon"] - e["moon_lon"])),
        ("Moon latitude", MOON_LATITUDE_TOLERANCE, lambda r, e: r["moon_lat"] - e["moon_lat"]),
        ("phase (elongation)", PHASE_TOLERANCE_DEGREES,
         lambda r, e: signed_degrees(r["phase"] * 360.0 - e["elongation"])),
    ]
    worst = {name: (0.0, 0.0) for name, _, _ in checks}
    failures = 0
    longitude_residuals = []
    latitude_residuals = []
    for row in rows:
        expected = reference(row["jd"])
        if not 0.0 <= row["phase"] < 1.0:
            print("JD %.6f: phase %.12f outside [0, 1)" % (row["jd"], row["phase"]))
            failures += 1
        for name, tolerance, difference in checks:
            d = difference(row, expected)
            if abs(d) > abs(worst[name][0]):
                worst[name] = (d, row["jd"])
            if abs(d) > tolerance:
                print("JD %.6f: %s differs from PyEphem by %+.6f degrees (tolerance %.4f)"
                      % (row["jd"], name, d, tolerance))
                failures += 1
        longitude_residuals.append(signed_degrees(row["moon_lon"] - expected["moon_lon"]) * 1e6)
        latitude_residuals.append((row["moon_lat"] - expected["moon_lat"]) * 1e6)
    for name, tolerance, _ in checks:
        d, jd = worst[name]
        print("%-20s largest difference %+.6f degrees at JD %.6f (tolerance %.4f)"
              % (name, d, jd, tolerance))

    arguments = [lunar_arguments(row["jd"]) for row in rows]
    failures += check_rows("longitude terms", longitude_terms,
                           row_errors(longitude_residuals, arguments, longitude_terms),
                           LONGITUDE_ROW_TOLERANCE)
    failures += check_rows("latitude terms", latitude_terms,
                           row_errors(latitude_residuals, arguments, latitude_terms),
                           LATITUDE_ROW_TOLERANCE)
    print("%d dates, %d differences beyond tolerance" % (len(rows), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
