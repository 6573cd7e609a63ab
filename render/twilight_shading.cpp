#include "render/twilight_shading.h"

#include <vector>

#include "render/earth_image.h"
#include "render/saver_globals.h"
#include "render/shading.h"

namespace {

const int kDayColours = 128;  // indexes 0 to 127 of a half of the colour table

// The map's pixels for one frame, kept so that a frame allocates nothing
// once the first has: a map keeps its size for the whole run.
std::vector<BYTE> BytePixels;
std::vector<DWORD> WidePixels;
std::vector<TwilightBand> RowBands;

// Source column of the picture that each map column shows, as the
// platform's stretching picks it (columns dropped or repeated, never
// blended), so the bands lie on the same picture the plain map shows.
std::vector<int> SourceColumns(int sourceWidth, int width) {
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) columns[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * sourceWidth / width);
  return columns;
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
  BytePixels.resize(static_cast<std::size_t>(stride) * height);
  RowBands.resize(static_cast<std::size_t>(width));
  const std::vector<int> columns = SourceColumns(EarthImage.width, width);
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, RowBands.data());
    BYTE lit[kTwilightSteps + 1][4];
    for (int b = 0; b <= kTwilightSteps; ++b)
      for (int x = 0; x < 4; ++x) lit[b][x] = TwilightDitherLit(static_cast<TwilightBand>(b), x, y) ? 0x80 : 0;
    const BYTE* source = SourceRow(picture, y, height);
    BYTE* out = BytePixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      out[x] = static_cast<BYTE>((source[columns[static_cast<std::size_t>(x)]] & 0x7F) | lit[RowBands[static_cast<std::size_t>(x)]][x & 3]);
    }
  }
  IndexedInfo info;
  info.header = DibHeader(width, height, 8, 246);
  for (WORD i = 0; i < 256; ++i) info.indexes[i] = i < 246 ? i : 0;
  DrawEarthPixels(dc, extent, reinterpret_cast<const BITMAPINFO*>(&info), BytePixels.data(), DIB_PAL_COLORS);
}

// True-colour screens: each band's own blend of the two twins.
void BlendColourMap(HDC dc, const RECT& extent, const BYTE* picture, const RGBQUAD* colours) {
  const int width = extent.right - extent.left;
  const int height = extent.bottom - extent.top;
  DWORD blends[kTwilightSteps + 1][kDayColours];
  for (int b = 0; b <= kTwilightSteps; ++b)
    for (int i = 0; i < kDayColours; ++i)
      blends[b][i] = TwilightBlend(colours[kDayColours + i], colours[i], static_cast<TwilightBand>(b));
  WidePixels.resize(static_cast<std::size_t>(width) * height);
  RowBands.resize(static_cast<std::size_t>(width));
  const std::vector<int> columns = SourceColumns(EarthImage.width, width);
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, RowBands.data());
    const BYTE* source = SourceRow(picture, y, height);
    DWORD* out = WidePixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
    for (int x = 0; x < width; ++x) {
      out[x] = blends[RowBands[static_cast<std::size_t>(x)]][source[columns[static_cast<std::size_t>(x)]] & 0x7F];
    }
  }
  WideInfo info;
  info.header = DibHeader(width, height, 32, 0);
  DrawEarthPixels(dc, extent, reinterpret_cast<const BITMAPINFO*>(&info), WidePixels.data(), DIB_RGB_COLORS);
}

void ShadeColourMap(HDC dc, const RECT& extent) {
  LPBITMAPINFOHEADER header = LockEarthImage();
  if (header == nullptr) {
    // No picture this minute: the old map and its line still go.
    RECT client;
    GetClientRect(SaverWindow, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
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
  BytePixels.assign(static_cast<std::size_t>(stride) * height, 0);
  RowBands.resize(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    TwilightRowBands(ShadingSun, width, height, y, RowBands.data());
    BYTE* out = BytePixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      if (TwilightDitherLit(RowBands[static_cast<std::size_t>(x)], x, y)) out[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
  }
  MaskInfo info;
  info.header = DibHeader(width, height, 1, 2);
  info.colours[0] = RGBQUAD{0, 0, 0, 0};
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  StretchDIBits(dc, extent.left, extent.top, width, height, 0, 0, width, height, BytePixels.data(),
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

void RenderTwilight(HDC dc, const MapPlacement& placement) {
  const RECT extent = ShadedMapExtent(placement);
  if (extent.right <= extent.left || extent.bottom <= extent.top) return;
  if (DisplayClass == 256 && EarthImage.resource != nullptr) {
    ShadeColourMap(dc, extent);
  } else {
    InvertOutlineMap(dc, extent);
  }
}
