"""Compares sunrise, sunset and the day's daylight with PyEphem's at places
all over the globe, on days from 1980 to 2099.

Usage: compare_sun_days.py PRINT_SUN_DAYS_PROGRAM [NUMBER_OF_DAYS]

The program reads lines "latitude longitude dayStart dayEnd" and prints per
line the kind of day, the sunrise and the sunset (Julian dates, "-" for
none) and the daylight in days. PyEphem's reference is the almanacs': the
Sun's upper limb on a horizon 34' below the true one, with PyEphem's own
refraction turned off (pressure 0), which is the -0.833 degrees of the
Sun's centre that the program uses, up to the Sun's semidiameter varying
by half an arc minute over the year.

The days are mean solar days of the place (from its local mean midnight),
some stretched or shortened by an hour as when clocks change. Every
sunrise and sunset must be within a minute of PyEphem's, and both must
agree on the kind of day; days on which the Sun only grazes the horizon (its
highest or lowest point within 0.05 degree of it) are left out, since
there a twentieth of a degree moves the event by hours or makes it vanish.
Prints the worst differences. Exits 77 (skipped) when PyEphem is not
installed, 1 on any disagreement, 0 otherwise.
"""

import math
import random
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("PyEphem is not installed (Debian package python3-ephem); skipping")
    sys.exit(77)

DUBLIN_EPOCH = 2415020.0  # PyEphem counts days from 1899 December 31.5
FIRST = 2444239.5         # 1980 January 1, 0h
LAST = 2488068.5          # 2099 December 31, 0h
DEFAULT_DAYS = 1500
TOLERANCE_SECONDS = 60.0
GRAZE_DEGREES = 0.05
KINDS = ("rises and sets", "rises only", "sets only", "up all day", "down all day")


def observer(latitude, longitude):
    o = ephem.Observer()
    o.lat = str(latitude)
    o.lon = str(longitude)
    o.elevation = 0
    o.pressure = 0
    o.horizon = "-0:34"
    return o


def events(latitude, longitude, start, end):
    """PyEphem's sunrises and sunsets in [start, end) as (Julian date,
    rising), in order, and whether the Sun is up at the start."""
    sun = ephem.Sun()
    found = []
    for rising in (True, False):
        o = observer(latitude, longitude)
        o.date = start - DUBLIN_EPOCH
        while True:
            try:
                t = (o.next_rising if rising else o.next_setting)(sun, use_center=False)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            jd = float(t) + DUBLIN_EPOCH
            if jd >= end:
                break
            found.append((jd, rising))
            o.date = t + 1.0 / 86400
    found.sort()
    o = observer(latitude, longitude)
    o.date = start - DUBLIN_EPOCH
    sun.compute(o)
    up = math.degrees(sun.alt) + math.degrees(sun.radius) > -34.0 / 60
    return found, up


def grazes(latitude, longitude, start, end):
    """Whether the Sun's altitude at its highest or lowest within half a
    day of the day comes within GRAZE_DEGREES of the horizon of the
    comparison."""
    o = observer(latitude, longitude)
    sun = ephem.Sun()
    steps = 192
    first, last = start - 0.5, end + 0.5
    heights = []
    for i in range(steps + 1):
        o.date = first + (last - first) * i / steps - DUBLIN_EPOCH
        sun.compute(o)
        heights.append(math.degrees(sun.alt) + math.degrees(sun.radius) + 34.0 / 60)
    for i in range(1, steps):
        a, b, c = heights[i - 1], heights[i], heights[i + 1]
        if (b >= a and b >= c) or (b <= a and b <= c):
            if abs(b) < GRAZE_DEGREES:
                return True
    return False


def expected_day(latitude, longitude, start, end):
    """(kind index, sunrise, sunset) by the program's rule: the first
    sunrise, and the first sunset after it, else the first sunset."""
    found, up = events(latitude, longitude, start, end)
    rises = [t for t, r in found if r]
    sets = [t for t, r in found if not r]
    sunrise = rises[0] if rises else None
    later = [t for t in sets if sunrise is not None and t > sunrise]
    sunset = later[0] if later else (sets[0] if sets else None)
    if rises and sets:
        kind = 0
    elif rises:
        kind = 1
    elif sets:
        kind = 2
    else:
        kind = 3 if up else 4
    return kind, sunrise, sunset


def make_days(count):
    rng = random.Random(20270102)
    days = []
    while len(days) < count:
        latitude = round(math.degrees(math.asin(rng.uniform(-1, 1))), 4)
        longitude = round(rng.uniform(-180, 180), 4)
        midnight = FIRST + rng.randrange(int(LAST - FIRST))
        start = midnight - longitude / 360.0
        length = 1.0 + rng.choice((0, 0, 0, 0, -1, 1)) / 24.0
        days.append((latitude, longitude, start, start + length))
    return days


def main(argv):
    if len(argv) not in (1, 2):
        print(__doc__)
        return 2
    count = int(argv[1]) if len(argv) == 2 else DEFAULT_DAYS
    days = make_days(count)
    text = "".join("%.4f %.4f %.8f %.8f\n" % d for d in days)
    out = subprocess.run([argv[0]], input=text, stdout=subprocess.PIPE, text=True, check=True, timeout=60).stdout
    lines = out.splitlines()
    if len(lines) != len(days):
        print("FAIL the program printed %d lines for %d days" % (len(lines), len(days)))
        return 1
    failures = []
    worst = 0.0
    worst_case = ""
    compared = 0
    for (latitude, longitude, start, end), line in zip(days, lines):
        if grazes(latitude, longitude, start, end):
            continue
        compared += 1
        fields = line.split()
        kind = int(fields[0])
        got = [None if f == "-" else float(f) for f in fields[1:3]]
        want_kind, *want = expected_day(latitude, longitude, start, end)
        case = "lat %.4f lon %.4f day from JD %.5f, %.0f h" % (latitude, longitude, start, (end - start) * 24)
        if kind != want_kind:
            failures.append("%s: %s, PyEphem says %s" % (case, KINDS[kind], KINDS[want_kind]))
            continue
        for name, g, w in zip(("sunrise", "sunset"), got, want):
            if (g is None) != (w is None):
                failures.append("%s: %s %s, PyEphem %s" % (case, name, g, w))
                continue
            if g is None:
                continue
            difference = abs(g - w) * 86400
            if difference > worst:
                worst, worst_case = difference, "%s %s" % (case, name)
            if difference > TOLERANCE_SECONDS:
                failures.append("%s: %s JD %.6f, PyEphem JD %.6f, %.0f s apart" % (case, name, g, w, difference))
    for failure in failures:
        print("FAIL " + failure)
    print("%d days compared (%d grazing left out): worst difference %.1f s (%s); %d failures" %
          (compared, len(days) - compared, worst, worst_case, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
