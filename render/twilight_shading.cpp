#include "render/twilight_shading.h"

#include "render/earth_image.h"
#include "render/saver_globals.h"
#include "render/shading.h"

namespace {

const int kDayColours = 128;  // indexes 0 to 127 of a half of the colour table

// Memory kept from frame to frame, locked for the run: a map keeps its size
// for the whole run, so only the first frame allocates.
struct KeptMemory {
  HGLOBAL handle;
  DWORD size;
  LPVOID data;
};

void Release(KeptMemory& kept) {
  if (kept.handle == nullptr) return;
  GlobalUnlock(kept.handle);
  GlobalFree(kept.handle);
  kept = KeptMemory{nullptr, 0, nullptr};
}

// At least `size` bytes of `kept`, or none when they cannot be had.
LPVOID KeepAtLeast(KeptMemory& kept, DWORD size) {
  if (kept.data != nullptr && kept.size >= size) return kept.data;
  Release(kept);
  kept = KeptMemory{GlobalAlloc(GMEM_MOVEABLE, size), size, nullptr};
  if (kept.handle != nullptr) kept.data = GlobalLock(kept.handle);
  if (kept.data == nullptr) {
    if (kept.handle != nullptr) GlobalFree(kept.handle);
    kept = KeptMemory{nullptr, 0, nullptr};
  }
  return kept.data;
}

// The map's pixels, one row's bands, and the picture column of each map
// column.
KeptMemory PixelMemory = {nullptr, 0, nullptr};
KeptMemory BandMemory = {nullptr, 0, nullptr};
KeptMemory ColumnMemory = {nullptr, 0, nullptr};

struct Workspace {
  LPVOID pixels;
  TwilightBand* bands;
  int* columns;
};

// The frame's memory for a map `width` columns wide with `pixelBytes` of
// pixels; every pointer none when any part cannot be had. The columns are
// the picture's as the platform's stretching picks them (dropped or
// repeated, never blended), so the bands lie on the picture the plain map
// shows.
Workspace Prepare(int width, DWORD pixelBytes) {
  Workspace w = {KeepAtLeast(PixelMemory, pixelBytes),
                 static_cast<TwilightBand*>(KeepAtLeast(BandMemory, static_cast<DWORD>(width))),
                 static_cast<int*>(KeepAtLeast(ColumnMemory, static_cast<DWORD>(width) * sizeof(int)))};
  if (w.pixels == nullptr || w.bands == nullptr || w.columns == nullptr) return Workspace{nullptr, nullptr, nullptr};
  for (int i = 0; i < width; ++i) w.columns[i] = static_cast<int>(static_cast<long long>(i) * EarthImage.width / width);
  return w;
}

// The stored row of the locked picture that map row y shows.
const BYTE* SourceRow(const BYTE* pixels, int y, int height) {
  const int stride = (EarthImage.width + 3) & ~3;
  const int row = static_cast<int>(static_cast<long long>(y) * EarthImage.height / height);
  return pixels + static_cast<long>(EarthImage.height - 1 - row) * stride;
}

struct IndexedInfo {
  BITMAPINFOHEADER header;
  WORD indexes[256];
};

struct WideInfo {
  BITMAPINFOHEADER header;
};

struct MaskInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[2];
};

BITMAPINFOHEADER DibHeader(int width, int height, WORD bits, DWORD colours) {
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;  // bottom-up
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = BI_RGB;
  h.biClrUsed = colours;
  h.biClrImportant = colours;
  return h;
}

// Palette screens: each pixel its day colour or its night twin (bit 7 of
// the index), lit by the band's dither.
void DitherColourMap(HDC dc, const RECT& extent, const BYTE* picture) {
  const int width = extent.right - extent.left;
  const int height = extent.bottom - extent.top;
  const int stride = (width + 3) & ~3;
  const Workspace w = Prepare(width, static_cast<DWORD>(stride) * height);
  if (w.pixels == nullptr) {
    ClearFrameArea(dc);
    return;
  }
  BYTE* pixels = static_cast<BYTE*>(w.pixels);
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, w.bands);
    BYTE lit[kTwilightSteps + 1][4];
    for (int b = 0; b <= kTwilightSteps; ++b)
      for (int x = 0; x < 4; ++x) lit[b][x] = TwilightDitherLit(static_cast<TwilightBand>(b), x, y) ? 0x80 : 0;
    const BYTE* source = SourceRow(picture, y, height);
    BYTE* out = pixels + static_cast<long>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) out[x] = static_cast<BYTE>((source[w.columns[x]] & 0x7F) | lit[w.bands[x]][x & 3]);
  }
  IndexedInfo info;
  info.header = DibHeader(width, height, 8, 246);
  for (WORD i = 0; i < 256; ++i) info.indexes[i] = i < 246 ? i : 0;
  DrawEarthPixels(dc, extent, reinterpret_cast<const BITMAPINFO*>(&info), pixels, DIB_PAL_COLORS);
}

// True-colour screens: each band's own blend of the two twins.
void BlendColourMap(HDC dc, const RECT& extent, const BYTE* picture, const RGBQUAD* colours) {
  const int width = extent.right - extent.left;
  const int height = extent.bottom - extent.top;
  DWORD blends[kTwilightSteps + 1][kDayColours];
  for (int b = 0; b <= kTwilightSteps; ++b)
    for (int i = 0; i < kDayColours; ++i)
      blends[b][i] = TwilightBlend(colours[kDayColours + i], colours[i], static_cast<TwilightBand>(b));
  const Workspace w = Prepare(width, static_cast<DWORD>(width) * height * sizeof(DWORD));
  if (w.pixels == nullptr) {
    ClearFrameArea(dc);
    return;
  }
  DWORD* pixels = static_cast<DWORD*>(w.pixels);
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, w.bands);
    const BYTE* source = SourceRow(picture, y, height);
    DWORD* out = pixels + static_cast<long>(height - 1 - y) * width;
    for (int x = 0; x < width; ++x) out[x] = blends[w.bands[x]][source[w.columns[x]] & 0x7F];
  }
  WideInfo info;
  info.header = DibHeader(width, height, 32, 0);
  DrawEarthPixels(dc, extent, reinterpret_cast<const BITMAPINFO*>(&info), pixels, DIB_RGB_COLORS);
}

void ShadeColourMap(HDC dc, const RECT& extent) {
  LPBITMAPINFOHEADER header = LockEarthImage();
  if (header == nullptr) {
    // No picture this minute: the old map and its line still go.
    ClearFrameArea(dc);
    return;
  }
  if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0) {
    DitherColourMap(dc, extent, EarthPixels(header));
  } else {
    BlendColourMap(dc, extent, EarthPixels(header), EarthColours(header));
  }
  UnlockEarthImage();
}

// The outline map: a mask of the pixels to invert, laid on the map already
// on the screen with one exclusive-or.
void InvertOutlineMap(HDC dc, const RECT& extent) {
  const int width = extent.right - extent.left;
  const int height = extent.bottom - extent.top;
  const int stride = ((width + 31) / 32) * 4;
  const DWORD size = static_cast<DWORD>(stride) * height;
  const Workspace w = Prepare(width, size);
  if (w.pixels == nullptr) return;  // the map stays as the base map drew it
  BYTE* mask = static_cast<BYTE*>(w.pixels);
  for (DWORD i = 0; i < size; ++i) mask[i] = 0;
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, w.bands);
    BYTE* out = mask + static_cast<long>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      if (TwilightDitherLit(w.bands[x], x, y)) out[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
  }
  MaskInfo info;
  info.header = DibHeader(width, height, 1, 2);
  info.colours[0] = RGBQUAD{0, 0, 0, 0};
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  StretchDIBits(dc, extent.left, extent.top, width, height, 0, 0, width, height, mask,
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCINVERT);
}

}  // namespace

DWORD TwilightBlend(const RGBQUAD& day, const RGBQUAD& night, TwilightBand band) {
  const auto mix = [band](BYTE d, BYTE n) -> DWORD {
    return static_cast<DWORD>(n + (static_cast<int>(d) - n) * band / kTwilightSteps);
  };
  return (mix(day.rgbRed, night.rgbRed) << 16) | (mix(day.rgbGreen, night.rgbGreen) << 8) |
         mix(day.rgbBlue, night.rgbBlue);
}

void ReleaseTwilightMemory() {
  Release(PixelMemory);
  Release(BandMemory);
  Release(ColumnMemory);
}

void RenderTwilight(HDC dc, const MapPlacement& placement) {
  const RECT extent = ShadedMapExtent(placement);
  if (extent.right <= extent.left || extent.bottom <= extent.top) return;
  if (DisplayClass == 256 && EarthImage.resource != nullptr) {
    ShadeColourMap(dc, extent);
  } else {
    InvertOutlineMap(dc, extent);
  }
}
