/*
 * Runs the sky options dialog on a working copy of SkyView. Opening fills the controls from
 * SkyView; OK reads the place first, since only that can be refused, then the boxes and radio
 * buttons, and assigns the copy back in one step. Until then SkyView stays as it was, so a refused
 * field or Cancel has nothing to undo.
 */
#include "display/sky_dialog.h"

#include <cstdio>

#include "display/sky_settings.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Sky Options";
const char kLatitudeWrong[] =
    "The latitude must be a number of degrees from -90 to 90, such as 52.52 (north is positive).";
const char kLongitudeWrong[] =
    "The longitude must be a number of degrees from -180 to 180, such as 13.405 (east is positive).";
const char kPlaceHalf[] =
    "Give both the latitude and the longitude, or leave both empty for the place of the time zone.";

// Bytes for one typed number, terminator included: the fields accept 15 characters, so what is
// typed is never cut when read.
const int kDegreesSize = 16;

void ShowDegrees(HWND dialog, int id, double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", degrees);
  // No trailing zeros: 52.5200 shows as 52.52.
  int end = lstrlen(text);
  while (end > 0 && text[end - 1] == '0') text[--end] = '\0';
  // The point stops the loop above, so zeros before it survive: 100.0000 becomes "100." and then
  // "100".
  if (end > 0 && text[end - 1] == '.') text[--end] = '\0';
  SetDlgItemText(dialog, id, text);
}

// The place's fields and their labels take input only while the place is
// shown.
const int kPlaceControls[] = {IDC_LATITUDE_LABEL, IDC_LATITUDE, IDC_LONGITUDE_LABEL, IDC_LONGITUDE};

// A disabled field keeps its text, so switching the place off and on again loses nothing typed.
void EnablePlace(HWND dialog, BOOL on) {
  for (int id : kPlaceControls) EnableWindow(GetDlgItem(dialog, id), on);
}

void InitDialog(HWND dialog) {
  CheckDlgButton(dialog, IDC_TWILIGHT, SkyView.Twilight != 0);
  CheckDlgButton(dialog, IDC_SUN_MARK, SkyView.SunMark != 0);
  // Relies on the radio buttons' ids being consecutive and in the order of the MoonView values,
  // counted from north as 0.
  CheckRadioButton(dialog, IDC_MOON_NORTH, IDC_MOON_ZONE, IDC_MOON_NORTH + SkyView.MoonView);
  CheckDlgButton(dialog, IDC_MY_PLACE, SkyView.MyPlace != 0);
  SendDlgItemMessage(dialog, IDC_LATITUDE, EM_LIMITTEXT, kDegreesSize - 1, 0);
  SendDlgItemMessage(dialog, IDC_LONGITUDE, EM_LIMITTEXT, kDegreesSize - 1, 0);
  if (SkyView.PlaceGiven) {
    ShowDegrees(dialog, IDC_LATITUDE, SkyView.PlaceLatitude);
    ShowDegrees(dialog, IDC_LONGITUDE, SkyView.PlaceLongitude);
  }
  EnablePlace(dialog, SkyView.MyPlace != 0);
}

// Tells what is wrong with a field and gives it the focus, its text
// selected.
BOOL Refuse(HWND dialog, int id, LPCSTR message) {
  MessageBox(dialog, message, kCaption, MB_OK | MB_ICONEXCLAMATION);
  // With TRUE as the last argument the message takes a control's handle; unlike SetFocus, it also
  // keeps the dialog's default button right.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
  // Start and end of the selection are packed in one value, 0 and 32767, which covers the whole
  // text.
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
  return FALSE;
}

// The place as typed: both fields empty (the zone's place), or both
// degrees in range. The fields are checked even while the place is not
// shown, so that what is kept can always be read back.
BOOL TakePlace(HWND dialog, SkyOptions& chosen) {
  char latitude[kDegreesSize];
  char longitude[kDegreesSize];
  GetDlgItemText(dialog, IDC_LATITUDE, latitude, sizeof latitude);
  GetDlgItemText(dialog, IDC_LONGITUDE, longitude, sizeof longitude);
  // One filled field is enough to count as given, so that a half-typed place reaches the two
  // checks below instead of passing for the zone's.
  chosen.PlaceGiven = latitude[0] != '\0' || longitude[0] != '\0';
  if (!chosen.PlaceGiven) return TRUE;
  if (latitude[0] == '\0') return Refuse(dialog, IDC_LATITUDE, kPlaceHalf);
  if (longitude[0] == '\0') return Refuse(dialog, IDC_LONGITUDE, kPlaceHalf);
  if (!ParseDegrees(latitude, 90.0, &chosen.PlaceLatitude)) return Refuse(dialog, IDC_LATITUDE, kLatitudeWrong);
  // The latitude is already in `chosen` when the longitude is refused; the caller then drops the
  // whole copy.
  if (!ParseDegrees(longitude, 180.0, &chosen.PlaceLongitude)) return Refuse(dialog, IDC_LONGITUDE, kLongitudeWrong);
  return TRUE;
}

void KeepAndEnd(HWND dialog) {
  SkyOptions chosen = SkyView;
  if (!TakePlace(dialog, chosen)) return;
  chosen.Twilight = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_TWILIGHT) ? 1 : 0);
  chosen.SunMark = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_SUN_MARK) ? 1 : 0);
  chosen.MyPlace = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_MY_PLACE) ? 1 : 0);
  // North holds unless another button is checked, so MoonView gets a valid value even with none
  // checked.
  chosen.MoonView = kMoonViewNorth;
  if (IsDlgButtonChecked(dialog, IDC_MOON_SOUTH)) chosen.MoonView = kMoonViewSouth;
  if (IsDlgButtonChecked(dialog, IDC_MOON_ZONE)) chosen.MoonView = kMoonViewZone;
  SkyView = chosen;
  EndDialog(dialog, 1);
}

}  // namespace

BOOL CALLBACK SKYOPTIONSDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          KeepAndEnd(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        // Only the fields follow the click; the option itself is read from the box at OK.
        case IDC_MY_PLACE:
          EnablePlace(dialog, IsDlgButtonChecked(dialog, IDC_MY_PLACE) != 0);
          return FALSE;
      }
      return FALSE;
  }
  return FALSE;
}
