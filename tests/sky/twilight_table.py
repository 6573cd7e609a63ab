"""The twilight bands held against the sky: lumsnap, run as a user runs it
with Twilight=1 in control.ini, draws the saver's first frame at instants
across the years (both solstices, both equinoxes, polar twilight round
either pole, others at random) on screens of every depth, and every pixel
of each map is held against the band that PyEphem's Sun gives at the
pixel's centre.

    twilight_table.py LUMSNAP EARTH_BMP [--report]

The Sun's altitude at a pixel's centre is found from the point under the
Sun that PyEphem gives for the instant (checked against PyEphem's own
altitude at a few pixels of each map), by the spherical triangle for every
pixel at once. The band of a pixel is day above -0.833 degrees, civil
twilight to -6, nautical to -12, astronomical to -18, night below.

What each picture must show, read from its pixels alone:
- 32 bits: each pixel the night twin of its picture's colour moved a
  number of quarters toward the day colour (EARTH_BMP's colour table: day
  colours at 128 to 243, their night twins 128 lower), four by day, three,
  two and one in the twilights, none by night; the band so read equals
  PyEphem's for at least 99.9 % of the pixels.
- 8 bits: each pixel its day colour or its night twin, in an ordered
  dither: over the pixels whose neighbours all lie in the same band, each
  band shows one pattern over 4 by 4 pixels (day all lit, night all dark),
  lit in the band's share of a quarter each within 5 % of it; and every
  pixel shows the pattern of a band found within one pixel of it, so the
  bands' edges lie within a pixel of PyEphem's.
- 4 bits: the same dither of the inverted outline map (inverted: the sea
  olive, the outlines navy).
- 1 bit: the inverted pixels are those of the 4-bit picture of the same
  screen (read with its outlines, which monochrome draws in the other
  colour of their side).
- lumsnap's --band-at, asked of pixels across the map, names the band
  that the 32-bit picture shows there.

The checks must also be able to fail: a 32-bit picture held against an
instant 20 minutes later, and pictures drawn with Twilight=0, are refused.
With --report the figures of every case are printed.

Exits 0 when every picture agrees with the sky, 1 otherwise, 77 when
PyEphem or numpy is not installed.
"""

import datetime
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
try:
    import ephem
    import numpy
    from png_array import read_png_array
except ImportError:
    ephem = None

DEPTHS = (32, 8, 4, 1)
EDGES = (-18.0, -12.0, -6.0, -0.833)   # the lower edge of each band above night
NAMES = ("night", "astronomical", "nautical", "civil", "day")
MATCH_32 = 0.999
SHARE_TOLERANCE = 0.05   # of the band's share
CONSISTENT = 0.999       # of the pixels inside a band showing its pattern
ALTITUDE_TOLERANCE = 0.02  # degrees between PyEphem's altitude and the triangle's

VGA_DAY = ((128, 128, 0), (0, 0, 128))       # the inverted sea and outlines
VGA_NIGHT = ((0, 0, 255), (255, 255, 0))
VGA_OUTLINES = ((255, 255, 0), (0, 0, 128))
WHITE, BLACK = (255, 255, 255), (0, 0, 0)

# (instant of the first frame in UTC, screen, seed, what it shows)
CASES = [
    ("2026-06-21T08:25:00Z", "1024x768", 4, "June solstice"),
    ("2026-06-21T20:10:00Z", "1920x1080", 5, "June solstice, night over Europe"),
    ("2026-12-21T20:50:00Z", "640x480", 8, "December solstice"),
    ("2026-12-22T03:00:00Z", "1240x700", 9, "December solstice, the unscaled map"),
    ("2026-03-20T14:46:00Z", "800x600", 2, "March equinox"),
    ("2026-03-20T02:00:00Z", "1280x1024", 3, "March equinox, bands round both poles"),
    ("2026-09-23T00:06:00Z", "800x600", 6, "September equinox"),
    ("2026-09-23T12:30:00Z", "1920x1080", 7, "September equinox, noon over Africa"),
    ("2027-02-20T06:00:00Z", "1024x768", 11, "polar twilight north: nautical round the pole"),
    ("2027-10-25T18:00:00Z", "1280x1024", 12, "polar twilight north: the pole at -12"),
    ("2026-11-10T09:00:00Z", "800x600", 13, "polar twilight north: astronomical round the pole"),
    ("2027-01-15T11:00:00Z", "1920x1080", 14, "polar night north, twilight to 70 N"),
    ("2027-04-05T12:00:00Z", "1024x768", 15, "polar twilight south: the pole near -6"),
    ("2027-05-01T22:00:00Z", "640x480", 16, "polar twilight south: astronomical round the pole"),
    ("2026-08-20T04:00:00Z", "1240x700", 17, "polar twilight south: nautical round the pole"),
    ("2027-03-25T00:00:00Z", "800x600", 18, "polar twilight south: civil round the pole"),
    ("1987-11-03T03:17:00Z", "1024x768", 19, "another year"),
    ("2003-07-29T17:42:00Z", "800x600", 20, "another year"),
    ("2041-02-14T22:05:00Z", "1280x1024", 21, "another year"),
    ("2088-05-09T11:30:00Z", "640x480", 22, "another year"),
    ("2013-12-24T06:58:00Z", "1920x1080", 23, "another year"),
    ("1980-01-01T00:00:00Z", "800x600", 24, "the first year lumsnap shows"),
    ("2099-12-31T23:00:00Z", "1024x768", 25, "the last year lumsnap shows"),
    ("2055-08-08T15:15:00Z", "1240x700", 26, "another year"),
]


# ---- the sky -----------------------------------------------------------------

def parse_instant(text):
    return datetime.datetime.strptime(text.rstrip("Z"), "%Y-%m-%dT%H:%M:%S")


def observer(when, latitude=0.0, longitude=0.0):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure = str(latitude), str(longitude), 0, 0
    o.date = ephem.Date(when)
    return o


def sub_solar_point(when):
    """The Sun's declination and east longitude in degrees (PyEphem)."""
    o = observer(when)
    sun = ephem.Sun(o)
    longitude = (math.degrees(sun.g_ra - o.sidereal_time()) + 180.0) % 360.0 - 180.0
    return math.degrees(sun.g_dec), longitude


def pixel_centres(width, height):
    """Latitude (rows) and longitude (columns) of the pixel centres of a map
    of width by height pixels spanning the globe, in degrees."""
    latitudes = 90.0 - (numpy.arange(height) + 0.5) * 180.0 / height
    longitudes = -180.0 + (numpy.arange(width) + 0.5) * 360.0 / width
    return latitudes, longitudes


def altitudes(when, width, height):
    """The Sun's altitude in degrees at every pixel centre of the map."""
    declination, sun_longitude = (math.radians(v) for v in sub_solar_point(when))
    latitudes, longitudes = (numpy.radians(v) for v in pixel_centres(width, height))
    sine = (numpy.sin(latitudes)[:, None] * math.sin(declination) +
            numpy.cos(latitudes)[:, None] * math.cos(declination) * numpy.cos(longitudes - sun_longitude)[None, :])
    return numpy.degrees(numpy.arcsin(numpy.clip(sine, -1.0, 1.0)))


def altitude_deviation(when, width, height, table, count=12):
    """The largest difference between the table's altitudes and PyEphem's
    own at `count` pixels spread over the map."""
    latitudes, longitudes = pixel_centres(width, height)
    worst = 0.0
    for n in range(count):
        y, x = (n * 7919) % height, (n * 104729) % width
        o = observer(when, latitudes[y], longitudes[x])
        worst = max(worst, abs(math.degrees(ephem.Sun(o).alt) - table[y, x]))
    return worst


def bands_of(table):
    return numpy.searchsorted(numpy.array(EDGES), table, side="left").astype(numpy.int8)


def band_range(bands):
    """The lowest and highest band among each pixel and its neighbours
    within one pixel."""
    padded = numpy.pad(bands, 1, mode="edge")
    h, w = bands.shape
    views = [padded[dy:dy + h, dx:dx + w] for dy in range(3) for dx in range(3)]
    return numpy.minimum.reduce(views), numpy.maximum.reduce(views)


# ---- the pictures -------------------------------------------------------------

def draw(lumsnap, folder, case, depth, twilight=True, band_at=()):
    """lumsnap's picture of the case as an array, cut to the map's box, and
    the bands it reports of the pixels `band_at` ((x, y) of the map)."""
    at, size, seed, _ = case
    windows = os.path.join(folder, "twilight" if twilight else "plain")
    os.makedirs(windows, exist_ok=True)
    with open(os.path.join(windows, "control.ini"), "w", newline="") as f:
        f.write("[Screen Saver.Lumaterra]\r\nShowMoon=0\r\nTwilight=%d\r\n" % (1 if twilight else 0))
    path = os.path.join(folder, "%s-%d%s.png" % (at[:16].replace(":", ""), depth, "" if twilight else "-plain"))
    env = dict(os.environ, TZ="UTC0", LUMATERRA_WINDOWS_DIR=windows)
    command = [lumsnap, "--at", at, "--size", size, "--depth", str(depth), "--seed", str(seed),
               "--scale", "1", "--out", path, "--json"]
    # The map's box first, for the pixels asked.
    facts = json.loads(subprocess.run(command, env=env, check=True, stdout=subprocess.PIPE, text=True,
                                      timeout=60).stdout.splitlines()[0])
    box = facts["map"]
    if band_at:
        for x, y in band_at:
            command += ["--band-at", "%d,%d" % (box["left"] + x, box["top"] + y)]
        facts = json.loads(subprocess.run(command, env=env, check=True, stdout=subprocess.PIPE, text=True,
                                          timeout=60).stdout.splitlines()[0])
    picture = read_png_array(path)
    bands = [b["band"] for b in facts.get("bands", [])]
    return picture[box["top"]:box["bottom"], box["left"]:box["right"]], bands


def colour_codes(pixels):
    p = pixels.astype(numpy.int32)
    return (p[:, :, 0] << 16) | (p[:, :, 1] << 8) | p[:, :, 2]


def earth_colours(path):
    """The day colours and their night twins of the EARTH picture."""
    with open(path, "rb") as f:
        data = f.read()
    offset = 14 + int.from_bytes(data[14:18], "little")
    table = numpy.frombuffer(data[offset:offset + 1024], dtype=numpy.uint8).reshape(256, 4)[:, [2, 1, 0]]
    return table[128:244].astype(numpy.int32), table[0:116].astype(numpy.int32)


def blend_lookup(day, night):
    """Colour code -> quarters toward the day colour, -1 for no blend."""
    lookup = numpy.full(1 << 24, -1, dtype=numpy.int8)
    for quarters in range(5):
        colours = night + (day - night) * quarters // 4
        lookup[(colours[:, 0] << 16) | (colours[:, 1] << 8) | colours[:, 2]] = quarters
    return lookup


def lit_of(pixels, day_codes, night_codes):
    """1 where a pixel shows a day colour, 0 a night one, -1 neither."""
    codes = colour_codes(pixels)
    lit = numpy.full(codes.shape, -1, dtype=numpy.int8)
    lit[numpy.isin(codes, night_codes)] = 0
    lit[numpy.isin(codes, day_codes)] = 1
    return lit


def vga_codes(colours):
    return numpy.array([(r << 16) | (g << 8) | b for r, g, b in colours], dtype=numpy.int32)


def mono_lit(mono, vga):
    """The inverted pixels of a monochrome map, its outlines taken from the
    16-colour picture of the same screen."""
    outline = numpy.isin(colour_codes(vga), vga_codes(VGA_OUTLINES))
    codes = colour_codes(mono)
    white = codes == 0xFFFFFF
    known = white | (codes == 0)
    lit = numpy.where(white ^ outline, 1, 0).astype(numpy.int8)
    lit[~known] = -1
    return lit


# ---- the checks --------------------------------------------------------------

def check_blends(pixels, expected, lookup):
    """(share of pixels whose band matches, figures) of a 32-bit map."""
    read = lookup[colour_codes(pixels)]
    same = read == expected
    return float(same.mean()), {"unreadable": int((read < 0).sum()), "mismatched": int((~same).sum())}


def edge_gap(table, where):
    """The farthest the Sun's altitude lies from a band's edge, in degrees,
    over the pixels `where`."""
    if not where.any():
        return 0.0
    gaps = numpy.min(numpy.abs(table[where][:, None] - numpy.array(EDGES)[None, :]), axis=1)
    return float(gaps.max())


def tile_share(lit, where):
    """The share of lit pixels over the whole tiles of 4 by 4 pixels (from
    the map's corner, where an ordered dither repeats) that lie in `where`,
    and how many tiles there are."""
    h, w = (n // 4 * 4 for n in where.shape)
    whole = where[:h, :w].reshape(h // 4, 4, w // 4, 4).all(axis=(1, 3))
    tiles = int(whole.sum())
    if tiles == 0:
        return 0.0, 0
    lit_tiles = (lit[:h, :w] == 1).reshape(h // 4, 4, w // 4, 4).sum(axis=(1, 3))
    return float(lit_tiles[whole].sum()) / (16.0 * tiles), tiles


def check_dither(lit, expected):
    """The reasons a dithered map disagrees with the bands, and its figures."""
    failures = []
    h, w = expected.shape
    phase = ((numpy.arange(h) & 3)[:, None] * 4 + (numpy.arange(w) & 3)[None, :])
    low, high = band_range(expected)
    inside = low == high
    pattern = numpy.full((5, 16), -1, dtype=numpy.int8)
    shares, agreeing, counted = {}, 0, 0
    for band in range(5):
        where = inside & (expected == band)
        if where.sum() == 0:
            continue
        values, phases = lit[where], phase[where]
        for p in range(16):
            at = values[phases == p]
            if len(at):
                pattern[band, p] = 1 if 2 * int((at == 1).sum()) > len(at) else 0
        agreeing += int((values == pattern[band, phases]).sum())
        counted += len(values)
        share, tiles = tile_share(lit, inside & (expected == band))
        if tiles == 0:
            continue
        shares[NAMES[band]] = share
        target = band / 4.0
        if abs(share - target) > SHARE_TOLERANCE * max(target, 0.25):
            failures.append("%s: %.4f of the pixels of %d tiles of 4 by 4 lit, the band's share is %.2f"
                            % (NAMES[band], share, tiles, target))
    if pattern[0].max() == 1:
        failures.append("the night shows lit pixels in its pattern %s" % pattern[0].tolist())
    if 0 in pattern[4]:
        failures.append("the day shows dark pixels in its pattern %s" % pattern[4].tolist())
    consistent = agreeing / float(counted)
    if consistent < CONSISTENT:
        failures.append("only %.4f of the pixels inside the bands show their band's pattern" % consistent)
    # Each pixel shows the pattern of a band found within one pixel of it.
    near = numpy.zeros(expected.shape, dtype=bool)
    for band in range(5):
        if pattern[band].min() < 0:
            continue
        near |= (low <= band) & (band <= high) & (lit == pattern[band, phase])
    off = int((~near).sum())
    if off:
        ys, xs = numpy.nonzero(~near)
        failures.append("%d pixels show no band within one pixel of them, the first at (%d, %d), "
                        "PyEphem's band %s" % (off, xs[0], ys[0], NAMES[expected[ys[0], xs[0]]]))
    return failures, {"shares": shares, "consistent": consistent, "off_edge": off}


def check_case(lumsnap, folder, case, colours, lookup, report):
    at, size, seed, what = case
    when = parse_instant(at)
    name = "%s %s seed %d (%s)" % (at, size, seed, what)
    failures = []
    pictures = {depth: draw(lumsnap, folder, case, depth)[0] for depth in DEPTHS}
    # What lumsnap says of a few pixels along the middle row and down the
    # middle column is what the picture shows there.
    h, w = pictures[32].shape[:2]
    asked = [(x, h // 2) for x in range(0, w, max(1, w // 40))] + [(w // 2, y) for y in range(0, h, max(1, h // 20))]
    said = draw(lumsnap, folder, case, 32, band_at=asked)[1]
    shown = [NAMES[q] if q >= 0 else None for q in (lookup[colour_codes(pictures[32][y:y + 1, x:x + 1])][0, 0]
                                                    for x, y in asked)]
    if said != shown:
        wrong = [(p, a, b) for p, a, b in zip(asked, said, shown) if a != b]
        failures.append("%s: lumsnap --band-at says %s of %d pixels, the picture shows otherwise: %s"
                        % (name, len(wrong), len(asked), wrong[:3]))
    figures = {}
    for depth in DEPTHS:
        pixels = pictures[depth]
        h, w = pixels.shape[:2]
        table = altitudes(when, w, h)
        if depth == 32:
            deviation = altitude_deviation(when, w, h, table)
            if deviation > ALTITUDE_TOLERANCE:
                failures.append("%s: the triangle's altitude is %.4f degrees off PyEphem's" % (name, deviation))
            figures["altitude_deviation"] = deviation
        expected = bands_of(table)
        if depth == 32:
            share, extra = check_blends(pixels, expected, lookup)
            extra["edge_gap"] = edge_gap(table, lookup[colour_codes(pixels)] != expected)
            figures["32 bits"] = dict(extra, match=share)
            if share < MATCH_32:
                failures.append("%s, 32 bits: the band of %.5f of the pixels matches PyEphem's (%s)"
                                % (name, share, extra))
            continue
        if depth == 8:
            lit = lit_of(pixels, *colours)
        elif depth == 4:
            lit = lit_of(pixels, vga_codes(VGA_DAY), vga_codes(VGA_NIGHT))
        else:
            lit = mono_lit(pixels, pictures[4])
            same = float((lit == lit_of(pictures[4], vga_codes(VGA_DAY), vga_codes(VGA_NIGHT))).mean())
            if same < 1.0:
                failures.append("%s, 1 bit: %.5f of the pixels inverted as on the 16-colour map" % (name, same))
        if (lit < 0).any():
            failures.append("%s, %d bits: %d pixels of colours neither day nor night"
                            % (name, depth, int((lit < 0).sum())))
        reasons, figures["%d bits" % depth] = check_dither(lit, expected)
        failures += ["%s, %d bits: %s" % (name, depth, r) for r in reasons]
    if report:
        print("%s: %s" % (name, json.dumps(figures, sort_keys=True, default=str)))
    return failures, figures


def check_refusals(lumsnap, folder, colours, lookup):
    """The checks refuse pictures that are wrong the way a user would see."""
    failures = []
    case = CASES[0]
    when = parse_instant(case[0])
    pixels = draw(lumsnap, folder, case, 32)[0]
    h, w = pixels.shape[:2]
    later = bands_of(altitudes(when + datetime.timedelta(minutes=20), w, h))
    share, _ = check_blends(pixels, later, lookup)
    if share >= MATCH_32:
        failures.append("a 32-bit picture passed for an instant 20 minutes later (%.5f matching)" % share)
    expected = bands_of(altitudes(when, w, h))
    share, _ = check_blends(draw(lumsnap, folder, case, 32, twilight=False)[0], expected, lookup)
    if share >= MATCH_32:
        failures.append("a 32-bit picture drawn with Twilight=0 passed (%.5f matching)" % share)
    plain = draw(lumsnap, folder, case, 8, twilight=False)[0]
    reasons, _ = check_dither(lit_of(plain, *colours), bands_of(altitudes(when, *plain.shape[1::-1])))
    if not reasons:
        failures.append("an 8-bit picture drawn with Twilight=0 passed the dither's checks")
    return failures


def main(argv):
    report = "--report" in argv
    argv = [a for a in argv if a != "--report"]
    if len(argv) != 2:
        print(__doc__)
        return 2
    if ephem is None:
        print("PyEphem or numpy is not installed (Debian packages python3-ephem, python3-numpy); skipping")
        return 77
    lumsnap, earth = argv
    day, night = earth_colours(earth)
    colours = ((day[:, 0] << 16) | (day[:, 1] << 8) | day[:, 2], (night[:, 0] << 16) | (night[:, 1] << 8) | night[:, 2])
    lookup = blend_lookup(day, night)
    failures, worst = [], {}
    with tempfile.TemporaryDirectory() as folder:
        for case in CASES:
            found, figures = check_case(lumsnap, folder, case, colours, lookup, report)
            failures += found
            worst["match_32"] = min(worst.get("match_32", 1.0), figures["32 bits"]["match"])
            for depth in (8, 4, 1):
                worst["off_edge"] = max(worst.get("off_edge", 0), figures["%d bits" % depth]["off_edge"])
                for band, share in figures["%d bits" % depth]["shares"].items():
                    key = "share_%s" % band
                    worst[key] = max(worst.get(key, 0.0), abs(share - NAMES.index(band) / 4.0))
            worst["edge_gap_32"] = max(worst.get("edge_gap_32", 0.0), figures["32 bits"]["edge_gap"])
            worst["altitude_deviation"] = max(worst.get("altitude_deviation", 0.0), figures["altitude_deviation"])
        failures += check_refusals(lumsnap, folder, colours, lookup)
    for failure in failures:
        print("FAIL " + failure)
    print("worst figures: %s" % json.dumps(worst, sort_keys=True))
    print("%d instants at %d depths: %d failures" % (len(CASES), len(DEPTHS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
