/*
 * Loads the 8-bit map picture from the program's resources, builds a palette from its colour table
 * and draws it at its own size or stretched. The state sits in the one EarthImage: resource and
 * palette last from LoadEarthImage to ReleaseMapResources, the lock and the index header for a
 * single drawing. A caller locks the picture before DrawEarthImage, which draws nothing without
 * the lock and gives it up itself at the end.
 */
#include "render/earth_image.h"

#include <cstring>

#include "render/outline_map.h"
#include "render/saver_globals.h"
#include "render/twilight_shading.h"

EarthImageState EarthImage = {nullptr, 0, 0, nullptr, nullptr, nullptr};

namespace {

const int kPaletteEntries = 246;
const int kColoursPerHalf = 117;  // entries 0-116 and 128-244 are copied

DWORD ColourCount(const BITMAPINFOHEADER& h) {
  // A count of 0 stands for the full table, 256 colours at 8 bits.
  return h.biClrUsed != 0 ? h.biClrUsed : (1UL << h.biBitCount);
}

DWORD HeaderSize(const BITMAPINFOHEADER& h) { return h.biSize + 4 * ColourCount(h); }

// Rows are padded to a multiple of four bytes: a width of 1021 takes 1024. One byte per pixel is
// assumed, which IsUsableLayout has checked.
DWORD RowBytes(const BITMAPINFOHEADER& h) { return (static_cast<DWORD>(h.biWidth) + 3) & ~3UL; }

// The picture is drawn by bit operations on its own memory, so anything but
// the 8-bit bottom-up layout the program carries is refused rather than
// read past its end.
BOOL IsUsableLayout(const BITMAPINFOHEADER& h, DWORD resourceSize) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB) return FALSE;
  // A negative height would mean a top-down picture. The upper limits also let both sizes fit the
  // SHORT fields that LoadEarthImage fills.
  if (h.biWidth <= 0 || h.biWidth > 2048 || h.biHeight <= 0 || h.biHeight > 1024) return FALSE;
  if (ColourCount(h) != 256) return FALSE;
  return HeaderSize(h) + RowBytes(h) * static_cast<DWORD>(h.biHeight) <= resourceSize;
}

HPALETTE BuildPalette(const BITMAPINFOHEADER& header) {
  struct {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[kPaletteEntries];
  } logical;
  // Entries 117 to 127 and 245 are not copied below and stay black with no flags.
  std::memset(&logical, 0, sizeof logical);
  logical.palVersion = 0x300;
  logical.palNumEntries = kPaletteEntries;
  const RGBQUAD* colours =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&header) + header.biSize);
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < kColoursPerHalf; ++i) {
      const int k = half * 128 + i;
      logical.palPalEntry[k].peRed = colours[k].rgbRed;
      logical.palPalEntry[k].peGreen = colours[k].rgbGreen;
      logical.palPalEntry[k].peBlue = colours[k].rgbBlue;
      // Asks for a system palette entry of its own, rather than a match with a colour already
      // there.
      logical.palPalEntry[k].peFlags = PC_NOCOLLAPSE;
    }
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
}

HRSRC FindEarth() { return FindResource(SaverInstance, "earth", RT_BITMAP); }

}  // namespace

BOOL LoadEarthImage() {
  if (EarthImage.resource == nullptr) {
    HRSRC found = FindEarth();
    if (found == nullptr) return FALSE;
    EarthImage.resource = LoadResource(SaverInstance, found);
    if (EarthImage.resource == nullptr) return FALSE;
  }
  // Locked only to check the layout and read the size. On a repeated call the resource and the
  // palette are reused.
  LPBITMAPINFOHEADER header = LockEarthImage();
  if (header == nullptr) {
    // A picture that cannot be read is let go, so that nothing takes the
    // map for the colour one while the outline map stands in for it.
    FreeResource(EarthImage.resource);
    EarthImage.resource = nullptr;
    return FALSE;
  }
  EarthImage.width = static_cast<SHORT>(LOWORD(header->biWidth));
  EarthImage.height = static_cast<SHORT>(LOWORD(header->biHeight));
  if (EarthImage.palette == nullptr) EarthImage.palette = BuildPalette(*header);
  UnlockEarthImage();
  return TRUE;
}

LPBITMAPINFOHEADER LockEarthImage() {
  if (EarthImage.resource == nullptr) return nullptr;
  LPBITMAPINFOHEADER header = static_cast<LPBITMAPINFOHEADER>(LockResource(EarthImage.resource));
  if (header == nullptr) return nullptr;
  // The size belongs to the resource's HRSRC, not to the loaded handle, so the resource is looked
  // up again.
  if (!IsUsableLayout(*header, SizeofResource(SaverInstance, FindEarth()))) {
    // Undone here because locked is not set yet, and UnlockEarthImage would do nothing.
    GlobalUnlock(EarthImage.resource);
    return nullptr;
  }
  EarthImage.locked = header;
  return header;
}

void UnlockEarthImage() {
  if (EarthImage.locked == nullptr) return;
  EarthImage.locked = nullptr;
  GlobalUnlock(EarthImage.resource);
}

// Takes the picture's own header, not the copy from MakeIndexHeader: there biClrUsed is 246, and
// the colour table would count as 984 bytes instead of 1024.
LPBYTE EarthPixels(LPBITMAPINFOHEADER header) { return reinterpret_cast<LPBYTE>(header) + HeaderSize(*header); }

// Copies the header with its colour table replaced by palette indexes, so that pixel value i draws
// with entry i of the palette selected in the DC. If memory runs out, the original header is
// returned for drawing by RGB values. The copy stays locked until ReleaseIndexHeader.
LPBITMAPINFO MakeIndexHeader(LPBITMAPINFOHEADER header, UINT* usage) {
  const DWORD size = HeaderSize(*header);
  EarthImage.indexHeader = GlobalAlloc(GMEM_MOVEABLE, size);
  LPBYTE copy = EarthImage.indexHeader ? static_cast<LPBYTE>(GlobalLock(EarthImage.indexHeader)) : nullptr;
  if (copy == nullptr) {
    ReleaseIndexHeader();
    *usage = DIB_RGB_COLORS;
    return reinterpret_cast<LPBITMAPINFO>(header);
  }
  std::memcpy(copy, header, size);
  LPBITMAPINFOHEADER indexed = reinterpret_cast<LPBITMAPINFOHEADER>(copy);
  indexed->biClrImportant = kPaletteEntries;
  indexed->biClrUsed = kPaletteEntries;
  // The 246 words need 492 bytes, less than the 1024 of the colour table they overwrite.
  WORD* indexes = reinterpret_cast<WORD*>(copy + 40);
  for (WORD i = 0; i < kPaletteEntries; ++i) indexes[i] = i;
  *usage = DIB_PAL_COLORS;
  return reinterpret_cast<LPBITMAPINFO>(copy);
}

void ReleaseIndexHeader() {
  if (EarthImage.indexHeader == nullptr) return;
  GlobalUnlock(EarthImage.indexHeader);
  GlobalFree(EarthImage.indexHeader);
  EarthImage.indexHeader = nullptr;
}

namespace {

// The screen cleared (the old map and its line vanish) and the picture's
// palette realised for drawing it; returns the palette to select back.
HPALETTE BeginEarthDrawing(HDC dc) {
  ClearFrameArea(dc);
  if (EarthImage.palette == nullptr) return nullptr;
  HPALETTE previous = SelectPalette(dc, EarthImage.palette, FALSE);
  RealizePalette(dc);
  return previous;
}

void EndEarthDrawing(HDC dc, HPALETTE previous) {
  // Tests the same condition as BeginEarthDrawing, so the palette must not be created or released
  // between the two. Selecting the old one back leaves ours free to be deleted.
  if (EarthImage.palette != nullptr) SelectPalette(dc, previous, FALSE);
}

}  // namespace

void DrawEarthImage(HDC dc, const MapPlacement& placement, SHORT w1, SHORT h1) {
  if (EarthImage.locked == nullptr) return;
  HPALETTE previous = BeginEarthDrawing(dc);

  LPBITMAPINFOHEADER header = EarthImage.locked;
  UINT usage = DIB_RGB_COLORS;
  LPBITMAPINFO drawWith = MakeIndexHeader(header, &usage);
  LPBYTE pixels = EarthPixels(header);
  if (EarthImageUnscaled(w1, h1)) {
    // Here w1 - 1 and h1 - 1 are exactly the picture's width and height, as this call cannot
    // scale.
    SetDIBitsToDevice(dc, placement.left, placement.top, w1 - 1, h1 - 1, 0, 0, 0, EarthImage.height, pixels, drawWith,
                      usage);
  } else {
    // Drops surplus rows and columns when shrinking; the default mode would combine pixel values
    // bitwise and give wrong colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, placement.left, placement.top, w1, h1, 0, 0, EarthImage.width, EarthImage.height, pixels,
                  drawWith, usage, SRCCOPY);
  }
  // Only now, since drawWith points into the index header and pixels into the locked resource.
  ReleaseIndexHeader();
  UnlockEarthImage();
  EndEarthDrawing(dc, previous);
}

// Draws the caller's own pixels unscaled, needing no lock. The extent's right and bottom are
// exclusive, and info has to describe a bitmap with as many rows as the extent.
void DrawEarthPixels(HDC dc, const RECT& extent, const BITMAPINFO* info, const void* pixels, UINT usage) {
  HPALETTE previous = BeginEarthDrawing(dc);
  const int height = extent.bottom - extent.top;
  SetDIBitsToDevice(dc, extent.left, extent.top, static_cast<DWORD>(extent.right - extent.left),
                    static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), pixels, info, usage);
  EndEarthDrawing(dc, previous);
}

const RGBQUAD* EarthColours(LPBITMAPINFOHEADER header) {
  return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
}

// For a picture 640 wide, w1 has to be 641.
BOOL EarthImageUnscaled(SHORT w1, SHORT h1) { return w1 == EarthImage.width + 1 && h1 == EarthImage.height + 1; }

// The handles are nulled, so a second call skips them and LoadEarthImage can load afresh. The
// picture has to be unlocked by then.
void ReleaseMapResources() {
  ReleaseOutlineImage();
  ReleaseTwilightMemory();
  if (EarthImage.palette != nullptr) {
    DeleteObject(EarthImage.palette);
    EarthImage.palette = nullptr;
  }
  if (EarthImage.resource != nullptr) {
    FreeResource(EarthImage.resource);
    EarthImage.resource = nullptr;
  }
}
