#!/usr/bin/env python3
"""Local time around every change of some zones, by Python's zoneinfo.

An independent reader of the same time-zone database as the C library:
for each zone named on the command line and each year, finds the instants
at which the zone changes its offset or abbreviation and prints, for a few
instants around each (and for a few plain ones), one line:

  zone t year month day hour minute second weekday yearday daylight abbreviation

(month 0-11, years since 1900, weekday 0 = Sunday, yearday 0-365).
usage: zone_reference.py YEARS ZONE...   (YEARS as 1975,2011,2024)
"""
import datetime
import sys
import zoneinfo

UTC = datetime.timezone.utc


def state(zone, t):
    moment = datetime.datetime.fromtimestamp(t, UTC).astimezone(zone)
    return moment.utcoffset(), moment.dst(), moment.tzname()


def changes(zone, year):
    """The first second of each new state of the zone within the year."""
    start = int(datetime.datetime(year, 1, 1, tzinfo=UTC).timestamp())
    end = int(datetime.datetime(year + 1, 1, 1, tzinfo=UTC).timestamp())
    found = []
    step = 3 * 3600
    t, before = start, state(zone, start)
    while t < end:
        later = min(t + step, end)
        if state(zone, later) != before:
            low, high = t, later  # the change lies in (low, high]
            while high - low > 1:
                middle = (low + high) // 2
                if state(zone, middle) == before:
                    low = middle
                else:
                    high = middle
            found.append(high)
            before = state(zone, high)
            t = high
        else:
            t = later
    return found


def line(name, zone, t):
    moment = datetime.datetime.fromtimestamp(t, UTC).astimezone(zone)
    yearday = moment.timetuple().tm_yday - 1
    weekday = (moment.weekday() + 1) % 7
    daylight = 1 if moment.dst() else 0
    return "%s %d %d %d %d %d %d %d %d %d %d %s" % (
        name, t, moment.year - 1900, moment.month - 1, moment.day, moment.hour, moment.minute, moment.second,
        weekday, yearday, daylight, moment.tzname())


def main(years, names):
    for name in names:
        zone = zoneinfo.ZoneInfo(name)
        for year in years:
            plain = int(datetime.datetime(year, 2, 10, 12, tzinfo=UTC).timestamp())
            instants = [plain, plain + 182 * 86400]
            for change in changes(zone, year):
                instants += [change - 3600, change - 1, change, change + 1, change + 3599]
            for t in instants:
                print(line(name, zone, t))
    return 0


if __name__ == "__main__":
    sys.exit(main([int(y) for y in sys.argv[1].split(",")], sys.argv[2:]))
