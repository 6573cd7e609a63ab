// The hardware palette of an 8-bit screen: 256 slots, of which the twenty
// static colours are fixed and the 236 between them are handed out to the
// logical palette realised in the foreground.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/colors.h"

namespace lum::platform::gdi {

class SystemPalette {
 public:
  SystemPalette() { reset(); }

  // Back to the static colours alone, every other slot free (and black).
  void reset();
  Rgb color(int slot) const { return colors_[std::size_t(slot & 255)]; }
  const std::array<Rgb, 256>& colors() const { return colors_; }

  // Frees every slot that is not static, keeping its colour until reused
  // (the pixels showing it keep showing it until then).
  void free_dynamic_slots();
  // A slot of its own for a colour, or nothing when all are taken.
  std::optional<int> take_free_slot(Rgb color);
  // An exact match among the static and taken slots.
  std::optional<int> find_exact(Rgb color) const;
  // The nearest colour among the static and taken slots.
  int nearest_taken(Rgb color) const;
  // Counts the resets: a logical palette mapped before the last one maps
  // afresh.
  int epoch() const { return epoch_; }
  // Counts every change of a slot's colour: the screen's colours need
  // looking up again only when it moved.
  std::uint64_t changes() const { return changes_; }

 private:
  std::array<Rgb, 256> colors_{};
  std::array<bool, 256> taken_{};
  int epoch_ = 0;
  std::uint64_t changes_ = 0;
};

SystemPalette& system_palette();

}  // namespace lum::platform::gdi
