// The outline map of 1- and 16-colour screens: the continents' outlines
// decoded from the MAPDATA stream, gathered into polylines and drawn once
// into an off-screen image.
#ifndef LUMATERRA_RENDER_OUTLINE_MAP_H
#define LUMATERRA_RENDER_OUTLINE_MAP_H

#include "win16.h"

// Receives each drawn segment in pixels relative to the map's top-left.
typedef void (*OutlineSink)(SHORT x0, SHORT y0, SHORT x1, SHORT y1);

// Decodes the program's outline stream for a map of width by height pixels.
// A missing or malformed stream draws what it can and never reads past its
// end.
void DecodeOutline(SHORT width, SHORT height, OutlineSink sink);

// The polyline batch: segments that join in pixels are drawn as one
// polyline of up to kOutlineBatchPoints points.
const int kOutlineBatchPoints = 100;
struct OutlineBatch {
  HDC target;
  POINT points[kOutlineBatchPoints];
  SHORT count;
  POINT lastEnd;
};
extern OutlineBatch Batch;

void ResetOutlineBatch(HDC target);
void AddOutlineSegment(SHORT x0, SHORT y0, SHORT x1, SHORT y1);
void FlushOutline();

// The built image: a bitmap compatible with the screen, selected into a
// memory device context (with the bitmap it replaced there). All none when
// it could not be made.
struct OutlineImage {
  HDC memory;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

OutlineImage BuildOutlineImage(HDC screen, HWND window, SHORT width, SHORT height);

// The outline map of W by H pixels, built at the first full frame on 1- and
// 16-colour screens (or when the colour picture cannot be had) and then only
// copied.
extern HBITMAP CachedOutlineImage;

// Deletes the cached outline image, if there is one.
void ReleaseOutlineImage();

#endif
