"""Where the saver puts a point of the Earth on the screen, from what
lumsnap reports of a frame (its --json line): on the grid the day and night
shading is laid on, which is the Sun mark's and the place mark's too.

The grid spans W1 by H1 pixels (the placement's width and height plus one)
from the placement's top-left corner: the colour picture is stretched over
them, and the outline map's grid reaches a column and a row past its W by H
picture. Where the colour picture is copied one to one, the grid is its own
620 by 310 pixels, the placement's W by H.
"""


def shading_grid(facts):
    """The grid's screen box (left, top, right, bottom), right and bottom
    exclusive."""
    p, g = facts["placement"], facts["grid"]
    width, height = p["right"] - p["left"], p["bottom"] - p["top"]
    if (g["cols"], g["rows"]) == (width, height):
        columns, rows = width, height
    else:
        columns, rows = width + 1, height + 1
    return p["left"], p["top"], p["left"] + columns, p["top"] + rows


def point_on_screen(facts, latitude, longitude):
    """The point itself, in pixels from the screen's corner (a pixel's
    centre is half a pixel in)."""
    left, top, right, bottom = shading_grid(facts)
    east = (longitude + 180.0) % 360.0
    return left + (right - left) * east / 360.0, top + (bottom - top) * (90.0 - latitude) / 180.0


def point_pixel(facts, latitude, longitude):
    """The pixel the point falls in: 180 east on 180 west's column, the
    poles kept on the grid's first and last rows."""
    left, top, right, bottom = shading_grid(facts)
    columns, rows = right - left, bottom - top
    column = int(columns * ((longitude + 180.0) % 360.0) / 360.0)
    row = int(rows * (90.0 - latitude) / 180.0)
    return left + min(column, columns - 1), top + max(0, min(rows - 1, row))
