// Text: fonts as objects, their metrics, and the two ways of writing:
// TextOut at a point, DrawText formatted in a rectangle.
//
// A character is drawn as its cell: on an OPAQUE background the whole cell
// (advance by the font's height) in the background colour first, then the
// ink in the text colour. Fonts are bitmaps, never smoothed.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/drawn_line.h"
#include "platform/gdi/drawing_primitives.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/rect_math.h"
#include "platform/gdi/screen.h"

namespace lum::platform::gdi {

namespace {

const FontFace& dc_face(DcState& dc) {
  if (const FontObject* f = held_object<FontObject>(dc.font)) return *f->face;
  return system_font_face();
}

// One line to draw: its characters and which of them are underlined (the
// character after an '&' prefix).
struct TextLine {
  std::string text;
  std::vector<bool> underline;
};

TextLine strip_prefixes(std::string_view s, bool prefixes) {
  TextLine line;
  // Most text has no prefix to take out (the clock line is drawn without).
  if (!prefixes || s.find('&') == std::string_view::npos) {
    line.text.assign(s);
    line.underline.assign(s.size(), false);
    return line;
  }
  line.text.reserve(s.size());
  line.underline.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (prefixes && s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        line.text.push_back('&');
        line.underline.push_back(false);
        ++i;
      } else if (i + 1 < s.size()) {
        line.text.push_back(s[i + 1]);
        line.underline.push_back(true);
        ++i;
      }
      continue;
    }
    line.text.push_back(s[i]);
    line.underline.push_back(false);
  }
  return line;
}

class TextPainter {
 public:
  TextPainter(DcState& dc, const FontFace& face, const RECT* clip_logical)
      : dc_(dc), face_(face), surface_(dc_surface(dc)) {
    text_ = device_value(dc, dc.text_color);
    background_ = device_value(dc, dc.bk_color);
    opaque_ = dc.bk_mode == OPAQUE;
    clips_ = dc_clip(dc);
    if (clip_logical) {
      const RECT limit = to_device(dc, *clip_logical);
      for (RECT& r : clips_) r = intersect(r, limit);
    }
  }

  // Draws the line with its cells' top-left corner at the logical point.
  void draw(const TextLine& line, int x, int y) {
    if (is_screen(surface_)) {
      draw_over_last(line, x, y);
      return;
    }
    const int dx0 = x + dc_.origin.x;
    const int dy = y + dc_.origin.y;
    int dx = dx0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const auto c = static_cast<unsigned char>(line.text[i]);
      const int advance = face_.advance(c);
      const RECT cell{dx, dy, dx + advance, dy + face_.height()};
      // Clipped once per cell and rectangle, not per pixel: the text line
      // is drawn every second.
      for (const RECT& clip : clips_) draw_cell(c, line.underline[i], cell, intersect(cell, clip));
      dx += advance;
    }
    RECT touched{dx0, dy, dx, dy + face_.height()};
    for (const RECT& r : clips_) note_drawn(surface_, intersect(touched, r));
  }

 private:
  // The same on the screen, where a cell that stands as the last line drawn
  // there left it is neither written nor noted (drawn_line.h).
  void draw_over_last(const TextLine& line, int x, int y) {
    DrawnLine& last = drawn_line();
    const bool comparable = last.begin(LineLook{&face_, text_, background_, opaque_, clips_});
    const int dx0 = x + dc_.origin.x;
    const int dy = y + dc_.origin.y;
    int dx = dx0;
    std::vector<RECT> written;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const auto c = static_cast<unsigned char>(line.text[i]);
      const int advance = face_.advance(c);
      const RECT cell{dx, dy, dx + advance, dy + face_.height()};
      for (const RECT& clip : clips_) {
        const RECT visible = intersect(cell, clip);
        if (last.unchanged(DrawnCell{visible, c, bool(line.underline[i])})) continue;
        draw_cell(c, line.underline[i], cell, visible);
        if (!rect_empty(visible)) written.push_back(visible);
      }
      dx += advance;
    }
    if (!comparable) {
      const RECT touched{dx0, dy, dx, dy + face_.height()};
      for (const RECT& r : clips_) note_drawn(surface_, intersect(touched, r));
    } else if (!written.empty()) {
      const RECT box = bounding_box(written);
      for (const RECT& r : clips_) note_drawn(surface_, intersect(box, r));
    }
    last.end();
  }


  // The part `visible` of the cell of c, ink in the text colour and the
  // rest, on an opaque background, in the background colour. Written
  // through the surface's typed rows, the values masked once per cell as
  // Surface::set would mask each pixel's: the clock line is drawn every
  // second.
  void draw_cell(unsigned char c, bool underlined, const RECT& cell, const RECT& visible) {
    if (visible.left >= visible.right || visible.top >= visible.bottom) return;
    const std::uint32_t ink_value = text_ & surface_.mask();
    const std::uint32_t paper_value = background_ & surface_.mask();
    const std::span<const std::uint32_t> glyph = face_.ink_rows(c);
    surface_.for_rows([&](auto row_of) {
      using Pixel = std::remove_pointer_t<decltype(row_of(0))>;
      const auto ink_pixel = Pixel(ink_value);
      const auto paper_pixel = Pixel(paper_value);
      for (LONG y = visible.top; y < visible.bottom; ++y) {
        const int row = int(y - cell.top);
        const bool underline_row = underlined && row == face_.ascent() + 1;
        std::uint32_t bits = 0;
        if (underline_row)
          bits = ~0u;
        else if (row >= 0 && std::size_t(row) < glyph.size())
          bits = glyph[std::size_t(row)];
        Pixel* pixels = row_of(int(y));
        for (LONG x = visible.left; x < visible.right; ++x) {
          const int col = int(x - cell.left);
          const bool ink = underline_row || (col < 32 && ((bits >> (31 - col)) & 1) != 0);
          if (ink)
            pixels[x] = ink_pixel;
          else if (opaque_)
            pixels[x] = paper_pixel;
        }
      }
    });
  }

  DcState& dc_;
  const FontFace& face_;
  Surface& surface_;
  std::vector<RECT> clips_;
  std::uint32_t text_ = 0;
  std::uint32_t background_ = 0;
  bool opaque_ = true;
};

std::string expand_tabs(std::string_view s, const FontFace& face) {
  std::string out;
  for (char c : s) {
    if (c != '\t') {
      out.push_back(c);
      continue;
    }
    // Tab stops every eight average characters, made of spaces.
    const int stop = 8 * std::max(face.average_width(), 1);
    const int width = face.text_width(out);
    int next = (width / stop + 1) * stop;
    while (face.text_width(out) < next) out.push_back(' ');
  }
  return out;
}

// Splits a paragraph into the lines that fit `width`, breaking at spaces;
// the spaces at a break are dropped, and a word longer than the width
// stands alone on its line.
std::vector<std::string> wrap(std::string_view paragraph, int width, const FontFace& face,
                              bool prefixes) {
  auto measure = [&](std::string_view s) { return face.text_width(strip_prefixes(s, prefixes).text); };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    while (start < paragraph.size() && paragraph[start] == ' ' && !lines.empty()) ++start;
    if (start >= paragraph.size() && !lines.empty()) break;
    std::size_t end = start;  // the end of the words that fit so far
    std::size_t scan = start;
    while (scan < paragraph.size()) {
      std::size_t word_end = scan;
      while (word_end < paragraph.size() && paragraph[word_end] == ' ') ++word_end;
      while (word_end < paragraph.size() && paragraph[word_end] != ' ') ++word_end;
      if (end > start && measure(paragraph.substr(start, word_end - start)) > width) break;
      end = word_end;
      scan = word_end;
    }
    lines.emplace_back(paragraph.substr(start, end - start));
    if (end >= paragraph.size()) break;
    start = end;
  }
  return lines;
}

std::vector<std::string> layout_lines(std::string_view text, UINT format, int width, const FontFace& face) {
  const bool prefixes = !(format & DT_NOPREFIX);
  std::string expanded = (format & DT_EXPANDTABS) ? expand_tabs(text, face) : std::string(text);
  if (format & DT_SINGLELINE) return {expanded};
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = expanded.find_first_of("\r\n", start);
    std::string_view paragraph = std::string_view(expanded).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (format & DT_WORDBREAK) {
      for (std::string& line : wrap(paragraph, width, face, prefixes)) lines.push_back(std::move(line));
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string::npos) break;
    start = end + 1;
    if (expanded[end] == '\r' && start < expanded.size() && expanded[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  LOGFONT request = *font;
  request.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(add_object(FontObject{&choose_face(request), request}));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                 DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strike_out);
  lf.lfCharSet = BYTE(char_set);
  lf.lfOutPrecision = BYTE(out_precision);
  lf.lfClipPrecision = BYTE(clip_precision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitch_and_family);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC tm) {
  DcState* dc = find_dc(handle);
  if (!dc || !tm) return FALSE;
  const FontFace& f = dc_face(*dc);
  *tm = TEXTMETRIC{};
  tm->tmHeight = f.height();
  tm->tmAscent = f.ascent();
  tm->tmDescent = f.height() - f.ascent();
  tm->tmInternalLeading = f.internal_leading();
  tm->tmExternalLeading = f.external_leading();
  tm->tmAveCharWidth = f.average_width();
  tm->tmMaxCharWidth = f.max_width();
  tm->tmWeight = f.weight();
  tm->tmOverhang = 0;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = BYTE(f.first_char());
  tm->tmLastChar = BYTE(f.last_char());
  tm->tmDefaultChar = BYTE(f.default_char());
  tm->tmBreakChar = BYTE(f.break_char());
  tm->tmItalic = f.italic() ? 1 : 0;
  tm->tmPitchAndFamily = BYTE(f.pitch_and_family());
  tm->tmCharSet = BYTE(f.char_set());
  return TRUE;
}

BOOL GetTextExtentPoint(HDC handle, LPCSTR text, int count, LPSIZE size) {
  DcState* dc = find_dc(handle);
  if (!dc || !size || (!text && count > 0)) return FALSE;
  const FontFace& f = dc_face(*dc);
  size->cx = count > 0 ? f.text_width(std::string_view(text, std::size_t(count))) : 0;
  size->cy = f.height();
  return TRUE;
}

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count) {
  DcState* dc = find_dc(handle);
  if (!dc || (!text && count > 0)) return FALSE;
  if (count <= 0) return TRUE;
  TextPainter painter(*dc, dc_face(*dc), nullptr);
  painter.draw(strip_prefixes(std::string_view(text, std::size_t(count)), false), x, y);
  return TRUE;
}

int DrawText(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
  DcState* dc = find_dc(handle);
  if (!dc || !rect || !text) return 0;
  const std::size_t length = count < 0 ? std::strlen(text) : std::size_t(count);
  const std::string_view all(text, length);
  const FontFace& face = dc_face(*dc);
  const bool prefixes = !(format & DT_NOPREFIX);
  const int line_height = face.height() + ((format & DT_EXTERNALLEADING) ? face.external_leading() : 0);
  const int width = rect->right - rect->left;
  const std::vector<std::string> lines = layout_lines(all, format, width, face);
  const int total_height = line_height * int(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, face.text_width(strip_prefixes(line, prefixes).text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total_height;
    return total_height;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // Divisions truncate toward zero, so a line taller than the rectangle
    // reaches as far past its top as its centring says.
    if (format & DT_BOTTOM) y = rect->bottom - line_height;
    else if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - line_height) / 2;
  }
  TextPainter painter(*dc, face, (format & DT_NOCLIP) ? nullptr : rect);
  for (const std::string& raw : lines) {
    const TextLine line = strip_prefixes(raw, prefixes);
    const int line_width = face.text_width(line.text);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (width - line_width) / 2;
    else if (format & DT_RIGHT) x = rect->right - line_width;
    painter.draw(line, x, y);
    y += line_height;
  }
  return total_height;
}
