// The sky options dialog (2004), reached from the settings dialog's
// "S&ky..." button: what it shows of control.ini, what it refuses, and that
// its choices reach the file only with the settings dialog's OK.
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

// The tests open the settings dialog, go on to the sky dialog by its button's letter, act there
// and return, all in steps queued before run_program() and run in order during it. Two
// confirmations lie between a choice and the file: the sky dialog's OK hands it to the settings
// dialog, and that dialog's OK writes it. The tests stop at different points on that path and then
// read control.ini under this section.
const char kSection[] = "Screen Saver.Lumaterra";

class SkyDialog : public HostTest {
 protected:
  static HWND active() { return GetActiveWindow(); }
  // Opens the sky dialog from the settings dialog, as the button's letter.
  void open_sky() {
    // This only queues the step: settings_ is filled when the program runs, so it may be read in
    // later steps but not straight after open_sky() returns. The step also counts in steps_run().
    step([&] {
      settings_ = active();
      press_with(VK_MENU, 'K');
    });
  }
  // Writes to whichever window is active, so it must be called inside a step while the sky dialog
  // is up.
  void set_place(const std::string& latitude, const std::string& longitude) {
    SetDlgItemText(active(), IDC_LATITUDE, latitude.c_str());
    SetDlgItemText(active(), IDC_LONGITUDE, longitude.c_str());
  }
  HWND settings_ = nullptr;
};

TEST_F(SkyDialog, ShowsTheFilesOptionsAndWritesThemWithTheSettingsOk) {
  write_control_ini(
      "[Screen Saver.Lumaterra]\nTwilight=1\nMoonView=1\nMyPlace=1\nPlaceLatitude=-33.8688\nPlaceLongitude=151.2093\n");
  open_sky();
  step([&] {
    HWND sky = active();
    ASSERT_NE(sky, settings_);
    EXPECT_EQ(text_of(sky), "Sky Options");
    EXPECT_EQ(IsDlgButtonChecked(sky, IDC_TWILIGHT), 1u);
    EXPECT_EQ(IsDlgButtonChecked(sky, IDC_SUN_MARK), 0u);
    EXPECT_EQ(IsDlgButtonChecked(sky, IDC_MOON_SOUTH), 1u);
    EXPECT_EQ(IsDlgButtonChecked(sky, IDC_MOON_NORTH), 0u);
    EXPECT_EQ(IsDlgButtonChecked(sky, IDC_MY_PLACE), 1u);
    EXPECT_EQ(text_of(item(sky, IDC_LATITUDE)), "-33.8688");
    EXPECT_EQ(text_of(item(sky, IDC_LONGITUDE)), "151.2093");
    save_png("sky_dialog.png");
    click_on(item(sky, IDC_SUN_MARK));
    click_on(item(sky, IDC_MOON_ZONE));
    set_place("52.52", "13.405");
  });
  // Enter accepts the sky dialog only; the settings dialog is still open behind it.
  step([&] { press(VK_RETURN); });
  step([&] {
    EXPECT_EQ(active(), settings_) << "back in the settings dialog";
    // With the focus back on OK, the Enter below ends the settings dialog and does not open the
    // sky dialog again.
    EXPECT_EQ(GetFocus(), item(settings_, IDOK));
    EXPECT_EQ(profile_value(kSection, "SunMark"), "<none>") << "nothing written before the settings' OK";
    press(VK_RETURN);
  });
  EXPECT_EQ(run_program("/c"), 1);
  // Places are stored with four decimals, so 52.52 becomes 52.5200. The south view was 1 and the
  // zone view chosen above is 2. ShowMoon was not in the file and comes from the settings dialog's
  // own box, ticked by default.
  const std::vector<std::pair<const char*, const char*>> expected{
      {"Twilight", "1"},           {"MoonView", "2"},           {"SunMark", "1"},
      {"MyPlace", "1"},            {"PlaceLatitude", "52.5200"}, {"PlaceLongitude", "13.4050"},
      {"ShowMoon", "1"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(profile_value(kSection, key), value) << key;
}

TEST_F(SkyDialog, TheSettingsCancelWritesNoneOfIt) {
  open_sky();
  step([&] { click_on(item(active(), IDC_TWILIGHT)); });
  // The sky dialog is accepted here, so the Escape in the next step is all that keeps the choice
  // from the file.
  step([&] { press(VK_RETURN); });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  // Four steps: the one queued by open_sky() and the three above.
  EXPECT_EQ(steps_run(), 4);
  EXPECT_EQ(read_control_ini(), "");
}

TEST_F(SkyDialog, AnOkThatNeverOpenedItWritesOnlyTheThreeKeys) {
  // 9 matches no view the dialog offers; a save that wrote the sky options unasked would replace
  // it or add the missing Twilight.
  write_control_ini("[Screen Saver.Lumaterra]\nMoonView=9\n");
  step([&] { press(VK_RETURN); });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_EQ(profile_value(kSection, "MoonView"), "9") << "an unknown view is kept until chosen anew";
  EXPECT_EQ(profile_value(kSection, "Twilight"), "<none>");
}

struct PlaceCase {
  const char* name;
  const char* latitude;
  const char* longitude;
  const char* refusal;  // the start of the message, or nullptr when kept
  int field;            // which field gets the focus back
};

TEST_F(SkyDialog, APlaceOutOfRangeOrNotANumberIsRefusedWithItsMessage) {
  const PlaceCase cases[] = {
      {"latitude beyond the pole", "95", "13", "The latitude must be", IDC_LATITUDE},
      {"latitude in words", "north", "13", "The latitude must be", IDC_LATITUDE},
      {"longitude beyond the date line", "52", "190", "The longitude must be", IDC_LONGITUDE},
      {"longitude with a comma", "52", "13,4", "The longitude must be", IDC_LONGITUDE},
      {"latitude alone", "52", "", "Give both", IDC_LONGITUDE},
      {"longitude alone", "", "13", "Give both", IDC_LATITUDE},
  };
  // Every case runs the program afresh with five steps: open, fill in, message, field with the
  // focus, settings. A refused place writes nothing, so the next case starts from an empty file
  // again.
  for (const PlaceCase& c : cases) {
    int reached = 0;
    open_sky();
    step([&] {
      click_on(item(active(), IDC_MY_PLACE));
      set_place(c.latitude, c.longitude);
      // Enter tries to accept the place; the refusal comes up as a message box, which is the
      // active window in the next step.
      press(VK_RETURN);
    });
    step([&] {
      HWND box = active();
      // rfind from position 0 can match only at the very start, so 0 means that the message begins
      // with the expected words.
      EXPECT_EQ(text_of(GetDlgItem(box, -1)).rfind(c.refusal, 0), 0u)
          << c.name << " (" << c.latitude << ", " << c.longitude << "): " << text_of(GetDlgItem(box, -1));
      press(VK_RETURN);
    });
    step([&] {
      // The sky dialog is still open after the message. When one field was left empty, the focus
      // goes to that empty one, not to the one filled in.
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.field) << c.name << ": the field to mend has the focus";
      press(VK_ESCAPE);  // the sky dialog
    });
    step([&] {
      // Reached only if the message and the sky dialog were both closed by the steps before.
      ++reached;
      press(VK_ESCAPE);  // the settings
    });
    run_program("/c");
    EXPECT_EQ(reached, 1) << c.name << ": every step ran";
    EXPECT_EQ(read_control_ini(), "") << c.name;
  }
}

TEST_F(SkyDialog, BothFieldsEmptiedTakesThePlaceBackToTheZones) {
  write_control_ini("[Screen Saver.Lumaterra]\nMyPlace=1\nPlaceLatitude=10\nPlaceLongitude=20\n");
  open_sky();
  step([&] {
    // Both fields are emptied together, since one alone is refused.
    set_place("", "");
    press(VK_RETURN);
  });
  step([&] { press(VK_RETURN); });
  EXPECT_EQ(run_program("/c"), 1);
  // The old 10 and 20 are removed from the file, not overwritten with a blank or a zero, while
  // MyPlace keeps its 1.
  EXPECT_EQ(profile_value(kSection, "PlaceLatitude"), "<none>");
  EXPECT_EQ(profile_value(kSection, "PlaceLongitude"), "<none>");
  EXPECT_EQ(profile_value(kSection, "MyPlace"), "1");
}

}  // namespace
}  // namespace lum::test
