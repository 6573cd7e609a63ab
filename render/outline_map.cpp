/*
 * Draws the outline map into an off-screen bitmap. DecodeOutline walks the vector resource and
 * hands each segment to a sink; BuildOutlineImage passes AddOutlineSegment, which gathers joining
 * segments in the shared Batch and draws them as polylines. ResetOutlineBatch must come before the
 * first segment and FlushOutline after the last, or the final polyline is not drawn.
 */
#include "render/outline_map.h"

#include "render/outline_stream.h"
#include "render/saver_globals.h"

OutlineBatch Batch = {};
HBITMAP CachedOutlineImage = nullptr;

namespace {

// The caller's sink travels as the walker's context pointer and is cast back here to be called.
void ForwardSegment(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  reinterpret_cast<OutlineSink>(context)(x0, y0, x1, y1);
}

}  // namespace

void DecodeOutline(SHORT width, SHORT height, OutlineSink sink) {
  HRSRC found = FindResource(SaverInstance, "MapData", "MAPVECTORS");
  if (found == nullptr) return;
  HGLOBAL loaded = LoadResource(SaverInstance, found);
  if (loaded == nullptr) return;
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
  if (bytes != nullptr) {
    OutlineSinks sinks = {ForwardSegment, nullptr, reinterpret_cast<void*>(sink)};
    WalkOutlineStream(bytes, SizeofResource(SaverInstance, found), width, height, sinks);
    GlobalUnlock(loaded);
  }
  FreeResource(loaded);
}

void ResetOutlineBatch(HDC target) {
  Batch.target = target;
  Batch.count = 0;
  Batch.lastEnd.x = -1;
  Batch.lastEnd.y = -1;
}

void AddOutlineSegment(SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  // An empty batch always starts a new polyline, even for a segment that
  // begins on the initial "last end" point, so no segment loses its start.
  if (Batch.count > 0 && Batch.count < kOutlineBatchPoints && x0 == Batch.lastEnd.x && y0 == Batch.lastEnd.y) {
    Batch.points[Batch.count].x = x1;
    Batch.points[Batch.count].y = y1;
    ++Batch.count;
  } else {
    // Reached on a gap or a full batch. The new polyline starts again at x0, y0, so a line cut
    // after 100 points (99 segments) has no break.
    if (Batch.count > 0) Polyline(Batch.target, Batch.points, Batch.count);
    Batch.points[0].x = x0;
    Batch.points[0].y = y0;
    Batch.points[1].x = x1;
    Batch.points[1].y = y1;
    Batch.count = 2;
  }
  Batch.lastEnd.x = x1;
  Batch.lastEnd.y = y1;
}

// Leaves the batch filled, so a reset is needed before it is used again.
void FlushOutline() {
  if (Batch.count > 0) Polyline(Batch.target, Batch.points, Batch.count);
}

// On success the caller owns the bitmap and the device context, and needs `previous` to select the
// bitmap out before deleting either.
OutlineImage BuildOutlineImage(HDC screen, HWND window, SHORT width, SHORT height) {
  OutlineImage image = {nullptr, nullptr, nullptr};
  image.bitmap = CreateCompatibleBitmap(screen, width, height);
  if (image.bitmap == nullptr) return image;
  image.memory = CreateCompatibleDC(screen);
  if (image.memory == nullptr) {
    DeleteObject(image.bitmap);
    image.bitmap = nullptr;
    return image;
  }
  image.previous = SelectObject(image.memory, image.bitmap);

  const BOOL mono = DisplayClass == 1;
  HPEN pen = CreatePen(PS_SOLID, 1, mono ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 0));
  HBRUSH sea = CreateSolidBrush(mono ? GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 255));
  RECT client;
  GetClientRect(window, &client);
  FillRect(image.memory, &client, sea);
  DeleteObject(sea);

  HGDIOBJ previousPen = SelectObject(image.memory, pen);
  ResetOutlineBatch(image.memory);
  DecodeOutline(width, height, AddOutlineSegment);
  FlushOutline();
  SelectObject(image.memory, previousPen);
  DeleteObject(pen);
  return image;
}

void ReleaseOutlineImage() {
  if (CachedOutlineImage == nullptr) return;
  DeleteObject(CachedOutlineImage);
  CachedOutlineImage = nullptr;
}
