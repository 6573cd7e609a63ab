// Win32 dialog procedures for the program's BOOL ones (see
// win16/procedures.h): one small procedure per slot, each calling the
// program's procedure held in its slot and widening the BOOL it returns.
#include <array>
#include <utility>

#include "win16.h"

namespace {

// More than the program has dialog procedures.
constexpr int kSlots = 16;

std::array<LUM_DLGPROC, kSlots> held{};

template <int Slot>
INT_PTR CALLBACK CallHeld(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<INT_PTR>(held[Slot](dialog, message, wParam, lParam));
}

template <int... Slot>
constexpr std::array<LUM_WIN32_DLGPROC, kSlots> MakeCallers(std::integer_sequence<int, Slot...>) {
  return {&CallHeld<Slot>...};
}

constexpr std::array<LUM_WIN32_DLGPROC, kSlots> callers = MakeCallers(std::make_integer_sequence<int, kSlots>{});

}  // namespace

LUM_WIN32_DLGPROC LumWin32DialogProc(LUM_DLGPROC procedure) {
  if (procedure == nullptr) return nullptr;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (held[slot] == procedure) return callers[slot];
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (held[slot] == nullptr) {
      held[slot] = procedure;
      return callers[slot];
    }
  }
  // Every slot taken cannot happen with the program's procedures; the
  // procedure itself is still better than no dialog.
  return reinterpret_cast<LUM_WIN32_DLGPROC>(reinterpret_cast<void (*)()>(procedure));
}
