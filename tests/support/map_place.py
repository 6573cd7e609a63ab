"""Where the map stands in a picture of the saver.

For lumsnap's pictures the place is what lumsnap reports (`--json`, its
"map": the pixels the map covers). A screen that another program showed
(LUMSAVE.SCR under Wine, lumsave on an X server) says nothing of itself,
and its map stands at a place seeded from that program's tick count: it is
found as the box of the map's known size that holds the most pixels of the
map. Boxes are (left, top, right, bottom), right and bottom exclusive.

A pixel counts for the map unless it is black or the text line's green.
The map never shows either colour but where the Moon's disc lies dark on
it, and that dark part lies inside the box wherever the box is, so it
cannot draw the box aside; the icon may hang over the map's edge by half
its width, but the disc lights at most 28 of the 32 rows of a column there,
fewer than any column of the map, even on the preview's 51-row map.
"""

import json
from itertools import accumulate
from operator import add

BLACK = (0, 0, 0)
TEXT_GREEN = (0, 255, 0)


def read_facts(path):
    """The first line of lumsnap's --json output."""
    with open(path, encoding="utf-8") as f:
        return json.loads(f.readline())


def reported_box(facts):
    """The map's box as lumsnap reports it."""
    m = facts["map"]
    return m["left"], m["top"], m["right"], m["bottom"]


def box_size(box):
    return box[2] - box[0], box[3] - box[1]


def map_pixel_counts(rows):
    """The summed-area table of the map's pixels in the picture's rows (each
    a sequence of (r, g, b) tuples): counts[y][x] is how many of the pixels
    above and left of (x, y) are the map's."""
    width = len(rows[0]) if rows else 0
    counts = [[0] * (width + 1)]
    for row in rows:
        lit = accumulate((px != BLACK and px != TEXT_GREEN for px in row), initial=0)
        counts.append(list(map(add, counts[-1], lit)))
    return counts


def best_box(counts, size):
    """(count, box) of the box of `size` that holds the most map pixels, the
    top-left one of equals."""
    w, h = size
    height, width = len(counts) - 1, len(counts[0]) - 1
    best = (-1, None)
    for top in range(0, height - h + 1):
        bottom_row, top_row = counts[top + h], counts[top]
        for left in range(0, width - w + 1):
            n = bottom_row[left + w] - top_row[left + w] - bottom_row[left] + top_row[left]
            if n > best[0]:
                best = (n, (left, top, left + w, top + h))
    return best


def find_map(rows, sizes):
    """The map's box in a picture given as rows of (r, g, b) tuples, of one
    of `sizes` ((w, h) pairs), or None when no box of them is mostly the
    map's. A larger size is taken only when the pixels it adds are mostly
    the map's: a stretched map covers one column and one row more than its
    placement."""
    height, width = len(rows), len(rows[0]) if rows else 0
    if not sizes or any(w > width or h > height for w, h in sizes):
        return None
    counts = map_pixel_counts(rows)
    chosen = None
    for size in sorted(sizes, key=lambda s: s[0] * s[1]):
        n, box = best_box(counts, size)
        if box is None or n * 2 < size[0] * size[1]:
            continue
        if chosen is None:
            chosen = (n, box)
            continue
        added = size[0] * size[1] - box_size(chosen[1])[0] * box_size(chosen[1])[1]
        if (n - chosen[0]) * 2 > added:
            chosen = (n, box)
    return chosen[1] if chosen else None


def edges_of(rows, box):
    """The share of map pixels on each of the box's edge lines and on the
    lines just outside it: ((left, top, right, bottom) inside,
    (left, top, right, bottom) outside)."""
    left, top, right, bottom = box
    height, width = len(rows), len(rows[0])
    def is_map(px):
        return px != BLACK and px != TEXT_GREEN
    def column(x):
        if not 0 <= x < width:
            return 0.0
        return sum(is_map(rows[y][x]) for y in range(top, bottom)) / float(bottom - top)
    def row(y):
        if not 0 <= y < height:
            return 0.0
        return sum(is_map(px) for px in rows[y][left:right]) / float(right - left)
    inside = (column(left), row(top), column(right - 1), row(bottom - 1))
    outside = (column(left - 1), row(top - 1), column(right), row(bottom))
    return inside, outside


def is_whole_map(rows, box):
    """Whether the box bounds a map of its size: each edge line lit for
    the most part, each line outside it not. Where the Moon stands at the
    map's edge its dark half covers up to 28 pixels of an edge column, and
    its lit half as many of the column outside."""
    inside, outside = edges_of(rows, box)
    return min(inside) > 0.35 and max(outside) < 0.6
