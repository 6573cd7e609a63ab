"""Sunrise and sunset at the user's place, as lumsnap reports and draws them,
held against PyEphem: thirty places and dates, the place given in
control.ini and the zone in TZ, as a user sets them.

    my_place_table.py LUMSNAP

For each case lumsnap draws the first frame at the place's local noon with
MyPlace on, and its JSON must give:
- the local date, and the date's first second and the next date's, as the
  zone database of Python's zoneinfo has them (23, 23.5, 24.5 or 25 hours
  on the days the clocks change, midnight itself skipped where the clocks
  change at midnight);
- the kind of day (polar day and night included) and the sunrise and the
  sunset within a minute of PyEphem's rising and setting of the Sun's upper
  limb on a horizon 34' down, PyEphem's own refraction off (pressure 0): the
  -0.833 degrees of the Sun's centre of the almanacs;
- the day's length within two minutes of PyEphem's;
- the line under the map in the [intl] time format of the case's win.ini,
  its times and length within a minute of PyEphem's (it shows them to the
  nearest minute), "No sunset" in the polar day, "No sunrise" in the polar
  night.
The check must also be able to fail: a report with the sunrise moved by 61
seconds, and one with the date of another day, must be refused.

Prints the worst differences from PyEphem. Exits 0 when every case agrees, 1
otherwise, 77 when PyEphem is not installed.
"""

import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
from zoneinfo import ZoneInfo

try:
    import ephem
except ImportError:
    ephem = None

UTC = datetime.timezone.utc
TOLERANCE = 60.0
LENGTH_TOLERANCE = 120.0

# (name, latitude, longitude, TZ, local date, [intl] of win.ini)
H12 = {}
H24 = {"iTime": "1"}
H24_DOT = {"iTime": "1", "sTime": "."}
MARKERS = {"iTime": "0", "s1159": "vorm", "s2359": "nach"}
CASES = [
    ("Berlin", 52.52, 13.405, "Europe/Berlin", "2027-01-02", H12),
    ("Berlin, summer time begins", 52.52, 13.405, "Europe/Berlin", "2027-03-28", H24),
    ("Berlin, summer time ends", 52.52, 13.405, "Europe/Berlin", "2027-10-31", H24_DOT),
    ("Tromso, polar night", 69.6492, 18.9553, "Europe/Oslo", "2026-12-15", H12),
    ("Tromso, polar day", 69.6492, 18.9553, "Europe/Oslo", "2027-06-21", H24),
    ("Lord Howe Island, half an hour of summer time begins", -31.5553, 159.0821, "Australia/Lord_Howe",
     "2026-10-04", H12),
    ("Lord Howe Island, summer time ends", -31.5553, 159.0821, "Australia/Lord_Howe", "2027-04-04", H24),
    ("Santiago, summer time begins at midnight", -33.4489, -70.6693, "America/Santiago", "2026-09-06", H12),
    ("Santiago, summer time ends at midnight", -33.4489, -70.6693, "America/Santiago", "2027-04-03", H24),
    ("Quito", -0.2299, -78.5249, "America/Guayaquil", "2027-01-02", H12),
    ("Quito, equinox", -0.2299, -78.5249, "America/Guayaquil", "2099-09-23", H24),
    ("McMurdo, polar day", -77.846, 166.676, "Antarctica/McMurdo", "2026-12-21", H12),
    ("McMurdo, polar night", -77.846, 166.676, "Antarctica/McMurdo", "2027-06-21", H12),
    ("McMurdo, summer time ends", -77.846, 166.676, "Antarctica/McMurdo", "2027-04-04", H24),
    ("Sydney, summer", -33.8688, 151.2093, "Australia/Sydney", "2027-01-15", H12),
    ("Cape Town, summer solstice", -33.9249, 18.4241, "Africa/Johannesburg", "2026-12-21", H24),
    ("Ushuaia, summer solstice", -54.8019, -68.303, "America/Argentina/Ushuaia", "2027-12-21", H12),
    ("New York", 40.7128, -74.006, "America/New_York", "1980-03-01", H12),
    ("Anchorage, summer time begins", 61.2181, -149.9003, "America/Anchorage", "2012-03-11", MARKERS),
    ("Tokyo", 35.6762, 139.6503, "Asia/Tokyo", "1995-07-10", H24),
    ("London, summer solstice", 51.5074, -0.1278, "Europe/London", "2000-06-21", H12),
    ("Sao Paulo, summer time begins at midnight", -23.5505, -46.6333, "America/Sao_Paulo", "1999-10-03", H24),
    ("Kathmandu", 27.7172, 85.324, "Asia/Kathmandu", "2060-01-15", H12),
    ("Delhi", 28.6139, 77.209, "Asia/Kolkata", "2075-05-01", H24_DOT),
    ("Chatham Islands, summer time begins", -43.9535, -176.5597, "Pacific/Chatham", "2028-09-24", H12),
    ("Honolulu", 21.3069, -157.8583, "Pacific/Honolulu", "2050-08-08", H12),
    ("Reykjavik, the last day", 64.1466, -21.9426, "Atlantic/Reykjavik", "2099-12-31", H24),
    ("Helsinki, white night", 60.1699, 24.9384, "Europe/Helsinki", "2099-06-21", H24),
    ("Murmansk, polar night", 68.9585, 33.0827, "Europe/Moscow", "2040-12-21", MARKERS),
    ("Los Angeles, past 2038", 34.0522, -118.2437, "America/Los_Angeles", "2038-01-19", H12),
]


def utc_text(t):
    return t.astimezone(UTC).strftime("%Y-%m-%dT%H:%M:%SZ")


def parse_utc(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=UTC)


def local_day(zone, date_text):
    """The first minute whose local date is the date, the first of the next
    date, and the instant of local noon (or the nearest after it)."""
    z = ZoneInfo(zone)
    date = datetime.date.fromisoformat(date_text)
    # Noon of the date in the zone's standard offset is within hours of it.
    probe = datetime.datetime(date.year, date.month, date.day, 12, tzinfo=UTC) - \
        datetime.timedelta(seconds=z.utcoffset(datetime.datetime(date.year, date.month, date.day, 12)).total_seconds())

    def first_minute(day):
        t = probe - datetime.timedelta(hours=40)
        while t.astimezone(z).date() < day:
            t += datetime.timedelta(minutes=1)
        # Zones change at whole minutes; step back to the second.
        while (t - datetime.timedelta(seconds=1)).astimezone(z).date() >= day:
            t -= datetime.timedelta(seconds=1)
        return t

    start = first_minute(date)
    end = first_minute(date + datetime.timedelta(days=1))
    noon = start
    while noon.astimezone(z).hour < 12:
        noon += datetime.timedelta(minutes=30)
    return start, end, noon


def pyephem_events(latitude, longitude, start, end):
    """PyEphem's (instant, rising) events in [start, end), and whether the
    Sun is up at the start."""
    sun = ephem.Sun()

    def observer():
        o = ephem.Observer()
        o.lat, o.lon, o.elevation, o.pressure, o.horizon = str(latitude), str(longitude), 0, 0, "-0:34"
        o.date = ephem.Date(start.replace(tzinfo=None))
        return o

    found = []
    for rising in (True, False):
        o = observer()
        while True:
            try:
                t = (o.next_rising if rising else o.next_setting)(sun, use_center=False)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            when = t.datetime().replace(tzinfo=UTC)
            if when >= end:
                break
            found.append((when, rising))
            o.date = t + ephem.second
    found.sort()
    o = observer()
    sun.compute(o)
    up = sun.alt + sun.radius > ephem.degrees("-0:34")
    return found, up


def expected_day(latitude, longitude, start, end):
    """The kind of day, the sunrise and sunset the line shows (the first
    sunrise and the first sunset after it, else the first sunset), and the
    seconds of daylight, from PyEphem."""
    found, up = pyephem_events(latitude, longitude, start, end)
    rises = [t for t, r in found if r]
    sets = [t for t, r in found if not r]
    sunrise = rises[0] if rises else None
    after = [t for t in sets if sunrise is not None and t > sunrise]
    sunset = after[0] if after else (sets[0] if sets else None)
    daylight, since = 0.0, (start if up else None)
    for t, rising in found:
        if rising:
            since = t
        elif since is not None:
            daylight += (t - since).total_seconds()
            since = None
    if since is not None:
        daylight += (end - since).total_seconds()
    if rises and sets:
        kind = "rises and sets"
    elif rises:
        kind = "rises only"
    elif sets:
        kind = "sets only"
    else:
        kind = "polar day" if up else "polar night"
    return kind, sunrise, sunset, daylight


def clock_pattern(intl):
    sep = re.escape(intl.get("sTime", ":"))
    if intl.get("iTime") == "1":
        return r"(\d\d)%s(\d\d)" % sep
    return r"(\d{1,2})%s(\d\d) (%s|%s)" % (sep, re.escape(intl.get("s1159", "AM")), re.escape(intl.get("s2359", "PM")))


def shown_seconds(groups, intl):
    """Seconds since local midnight of a time the line shows."""
    hour, minute = int(groups[0]), int(groups[1])
    if intl.get("iTime") != "1":
        if not 1 <= hour <= 12:
            raise ValueError("12-hour clock shows hour %d" % hour)
        hour = hour % 12 + (12 if groups[2] == intl.get("s2359", "PM") else 0)
    return hour * 3600 + minute * 60


def since_local_midnight(t, zone):
    local = t.astimezone(ZoneInfo(zone))
    return local.hour * 3600 + local.minute * 60 + local.second + local.microsecond / 1e6


def check_line(line, zone, intl, kind, sunrise, sunset, daylight):
    """Failures of the line under the map against PyEphem's day."""
    clock = clock_pattern(intl)
    sep = re.escape(intl.get("sTime", ":"))
    length = r"Day (\d+)%s(\d\d)" % sep
    shapes = {
        "rises and sets": r"Sunrise %s  Sunset %s  %s" % (clock, clock, length),
        "rises only": r"Sunrise %s  No sunset  %s" % (clock, length),
        "sets only": r"No sunrise  Sunset %s  %s" % (clock, length),
        "polar day": r"No sunset  %s" % length,
        "polar night": r"No sunrise  %s" % length,
    }
    match = re.fullmatch(r"   %s   " % shapes[kind], line)
    if not match:
        return ["the line %r is not the %s line of this [intl] format" % (line, kind)]
    groups = list(match.groups())
    failures = []
    per_clock = 2 if intl.get("iTime") == "1" else 3
    for name, event in (("sunrise", sunrise), ("sunset", sunset)):
        if event is None:
            continue
        shown = shown_seconds(groups[:per_clock], intl)
        groups = groups[per_clock:]
        real = since_local_midnight(event, zone)
        apart = min(abs(shown - real), 86400 - abs(shown - real))
        if apart > TOLERANCE:
            failures.append("the line shows the %s %.0f s from PyEphem's (%r)" % (name, apart, line))
    shown_length = int(groups[0]) * 3600 + int(groups[1]) * 60
    if abs(shown_length - daylight) > TOLERANCE + 30:
        failures.append("the line shows a day of %d s, PyEphem's is %.0f s (%r)" % (shown_length, daylight, line))
    return failures


def run_case(lumsnap, folder, case, index):
    name, latitude, longitude, zone, date, intl = case
    windows = os.path.join(folder, "case-%02d" % index)
    os.makedirs(windows, exist_ok=True)
    with open(os.path.join(windows, "control.ini"), "w", newline="") as f:
        f.write("[Screen Saver.Lumaterra]\r\nMyPlace=1\r\nPlaceLatitude=%s\r\nPlaceLongitude=%s\r\n" %
                (latitude, longitude))
    with open(os.path.join(windows, "win.ini"), "w", newline="") as f:
        f.write("[intl]\r\n" + "".join("%s=%s\r\n" % kv for kv in intl.items()))
    start, end, noon = local_day(zone, date)
    env = dict(os.environ, TZ=zone, LUMATERRA_WINDOWS_DIR=windows)
    out = subprocess.run([lumsnap, "--at", utc_text(noon), "--out", os.path.join(windows, "frame.png"), "--json"],
                         env=env, check=True, stdout=subprocess.PIPE, text=True, timeout=60).stdout
    return json.loads(out.splitlines()[0]), (start, end)


def check_report(case, facts, bounds, worst):
    """Failures of one case's report; `worst` gathers the largest
    differences from PyEphem by event."""
    name, latitude, longitude, zone, date, intl = case
    place = facts.get("my_place")
    if not place:
        return ["no my_place in the report"]
    start, end = bounds
    failures = []
    for field, want in (("latitude", latitude), ("longitude", longitude)):
        if abs(place[field] - want) > 1e-9:
            failures.append("%s %r, control.ini says %r" % (field, place[field], want))
    for field, want in (("date", date), ("day_start", utc_text(start)), ("day_end", utc_text(end))):
        if place[field] != want:
            failures.append("%s %s, the zone database says %s" % (field, place[field], want))
    kind, sunrise, sunset, daylight = expected_day(latitude, longitude, start, end)
    if place["sun"] != kind:
        failures.append("the Sun %s, PyEphem says %s" % (place["sun"], kind))
        return failures
    for event, want in (("sunrise", sunrise), ("sunset", sunset)):
        got = place[event]
        if (got is None) != (want is None):
            failures.append("%s %s, PyEphem's %s" % (event, got, want))
            continue
        if got is None:
            continue
        apart = abs((parse_utc(got) - want).total_seconds())
        if apart > worst[event][0]:
            worst[event] = (apart, name)
        if apart > TOLERANCE:
            failures.append("%s %s, PyEphem's %s: %.0f s apart" % (event, got, utc_text(want), apart))
    if abs(place["day_length"] - daylight) > LENGTH_TOLERANCE:
        failures.append("day length %d s, PyEphem's %.0f s" % (place["day_length"], daylight))
    if not place["line_drawn"]:
        failures.append("the line under the map was not drawn")
    failures += check_line(place["line"], zone, intl, kind, sunrise, sunset, daylight)
    return failures


def check_refusals(case, facts, bounds):
    """The check refuses reports that are wrong the way a user would see."""
    failures = []
    place = facts["my_place"]
    if place["sunrise"] is not None:
        moved = json.loads(json.dumps(facts))
        moved["my_place"]["sunrise"] = utc_text(parse_utc(place["sunrise"]) + datetime.timedelta(seconds=61))
        if not check_report(case, moved, bounds, {"sunrise": (0, ""), "sunset": (0, "")}):
            failures.append("a sunrise 61 s late passed the check (%s)" % case[0])
    other = json.loads(json.dumps(facts))
    other["my_place"]["date"] = "2027-01-03"
    if not check_report(case, other, bounds, {"sunrise": (0, ""), "sunset": (0, "")}):
        failures.append("the report of another date passed the check (%s)" % case[0])
    return failures


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    if ephem is None:
        print("PyEphem is not installed (Debian package python3-ephem); skipping")
        return 77
    lumsnap = argv[0]
    failures = []
    worst = {"sunrise": (0.0, ""), "sunset": (0.0, "")}
    with tempfile.TemporaryDirectory() as folder:
        for index, case in enumerate(CASES):
            facts, bounds = run_case(lumsnap, folder, case, index)
            for failure in check_report(case, facts, bounds, worst):
                failures.append("%s (%.4f, %.4f) on %s, TZ=%s: %s" % (case[0], case[1], case[2], case[4], case[3],
                                                                       failure))
            if index == 0:
                failures += check_refusals(case, facts, bounds)
    for failure in failures:
        print("FAIL " + failure)
    print("%d places and dates: worst sunrise %.1f s from PyEphem's (%s), worst sunset %.1f s (%s); %d failures" %
          (len(CASES), worst["sunrise"][0], worst["sunrise"][1], worst["sunset"][0], worst["sunset"][1],
           len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
