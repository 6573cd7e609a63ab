// Passwords whose scrambled forms differ only in the case of their letters:
// found here from the scramble itself, among every password of four letters
// and digits, then each tried against the other at the saver's prompt and
// as the change-password dialog's old password. Each is refused; the right
// password is taken typed in upper, lower or mixed case.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "display/saver_window.h"
#include "host/password_dialogs.h"
#include "host/password_scramble.h"
#include "render/saver_globals.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::uint32_t kLetters = sizeof kAlphabet - 1;
constexpr std::uint32_t kPasswords = kLetters * kLetters * kLetters * kLetters;
constexpr std::size_t kPairsTried = 6;

std::string PasswordNumber(std::uint32_t n) {
  std::string text(4, ' ');
  for (int i = 3; i >= 0; --i, n /= kLetters) text[static_cast<std::size_t>(i)] = kAlphabet[n % kLetters];
  return text;
}

std::string Scrambled(const std::string& plain) {
  char buffer[kPasswordBufferSize];
  lstrcpy(buffer, plain.c_str());
  FoldAndScramble(buffer);
  return buffer;
}

std::uint32_t Packed(const std::string& four) {
  std::uint32_t v = 0;
  for (char c : four) v = (v << 8) | static_cast<unsigned char>(c);
  return v;
}

struct Collision {
  std::string stored;  // plain, as set
  std::string typed;   // plain, another password
};

struct Search {
  std::vector<Collision> pairs;  // kPairsTried, spread over all that collide
  std::size_t sharing = 0;       // passwords whose check another one passes
};

// Every password, by its scramble folded to upper case (what a comparison
// that ignores case sees) and its scramble as stored.
Search FindCollisions() {
  struct Entry {
    std::uint32_t folded, exact, number;
  };
  std::vector<Entry> entries;
  entries.reserve(kPasswords);
  for (std::uint32_t n = 0; n < kPasswords; ++n) {
    const std::string exact = Scrambled(PasswordNumber(n));
    std::string folded = exact;
    AnsiUpper(folded.data());
    entries.push_back({Packed(folded), Packed(exact), n});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.exact < b.exact;
  });
  Search found;
  std::vector<Collision> all;
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t end = i;
    while (end < entries.size() && entries[end].folded == entries[i].folded) ++end;
    if (entries[i].exact != entries[end - 1].exact) {
      found.sharing += end - i;
      all.push_back({PasswordNumber(entries[i].number), PasswordNumber(entries[end - 1].number)});
    }
    i = end;
  }
  for (std::size_t k = 0; k < kPairsTried && !all.empty(); ++k) found.pairs.push_back(all[k * all.size() / kPairsTried]);
  return found;
}

const Search& Collisions() {
  static const Search found = FindCollisions();
  return found;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every other character lower-cased.
std::string Mixed(std::string s) {
  for (std::size_t i = 1; i < s.size(); i += 2) s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  return s;
}

std::string Described(const Collision& c) {
  return "stored " + c.stored + " (" + Scrambled(c.stored) + "), other " + c.typed + " (" + Scrambled(c.typed) + ")";
}

// What is typed: the other password of the pair as found, or lower-cased;
// the stored one as set, lower-cased, or in mixed case.
enum class Typed { kOther, kOtherLower, kRight, kRightLower, kRightMixed };

struct TypedCase {
  const char* name;
  Typed typed;
  bool accepted;
};

const TypedCase kTypedCases[] = {
    {"OtherPassword", Typed::kOther, false},      {"OtherPasswordLowerCase", Typed::kOtherLower, false},
    {"RightPassword", Typed::kRight, true},       {"RightPasswordLowerCase", Typed::kRightLower, true},
    {"RightPasswordMixedCase", Typed::kRightMixed, true},
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

std::string TextFor(const Collision& c, Typed typed) {
  switch (typed) {
    case Typed::kOther: return c.typed;
    case Typed::kOtherLower: return Lower(c.typed);
    case Typed::kRight: return c.stored;
    case Typed::kRightLower: return Lower(c.stored);
    case Typed::kRightMixed: return Mixed(c.stored);
  }
  return c.stored;
}

// One pair of the search (by its place among those tried) and one text.
using PairAndText = std::tuple<std::size_t, TypedCase>;

std::string PairAndTextName(const ::testing::TestParamInfo<PairAndText>& info) {
  return "Pair" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

class PasswordCollision : public HostTest {};

class CollidingPassword : public HostTest, public ::testing::WithParamInterface<PairAndText> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_EQ(Collisions().pairs.size(), kPairsTried);
    pair_ = Collisions().pairs[std::get<0>(GetParam())];
    typed_ = TextFor(pair_, std::get<1>(GetParam()).typed);
  }
  std::string what() const { return Described(pair_) + ": typed " + typed_; }
  Collision pair_;
  std::string typed_;
};

TEST_F(PasswordCollision, TheScrambleGivesPasswordsWhoseFormsDifferOnlyInCase) {
  const Search& found = Collisions();
  std::printf("passwords of four letters and digits whose check another one passes ignoring case: %zu of %u\n",
              found.sharing, kPasswords);
  ASSERT_EQ(found.pairs.size(), kPairsTried);
  for (const Collision& c : found.pairs) {
    EXPECT_NE(Scrambled(c.stored), Scrambled(c.typed)) << Described(c);
    EXPECT_EQ(lstrcmpi(Scrambled(c.stored).c_str(), Scrambled(c.typed).c_str()), 0) << Described(c);
    EXPECT_FALSE(SameScrambledPassword(Scrambled(c.stored).c_str(), Scrambled(c.typed).c_str())) << Described(c);
  }
}

TEST_P(CollidingPassword, ThePromptEndsTheSaverOnlyForTheStoredPassword) {
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\nStartupScreen=0\n");
  store_password(pair_.stored.c_str());
  bool closed_by_test = false;
  step([&] { press('X'); });
  step([&] {
    type(typed_);
    press(VK_RETURN);
  });
  step([&] {
    if (NoticeOpen) press(VK_RETURN);
  });
  step([&] {
    closed_by_test = SaverWindow != nullptr && IsWindow(SaverWindow);
    if (closed_by_test) PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  EXPECT_EQ(!closed_by_test, std::get<1>(GetParam()).accepted) << what();
}

TEST_P(CollidingPassword, TheOldPasswordCheckTakesOnlyTheStoredPassword) {
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  store_password(pair_.stored.c_str());
  step([&] { press_with(VK_MENU, 'S'); });
  step([&] {
    type(typed_);
    press(VK_TAB);
    type("NEW");
    press(VK_TAB);
    type("NEW");
    press(VK_RETURN);
  });
  // The refusal's message box (its icon is item -2), the dialog, the settings.
  step([&] { press(SendDlgItemMessage(GetActiveWindow(), -2, STM_GETICON, 0, 0) != 0 ? VK_RETURN : VK_ESCAPE); });
  step([&] { press(VK_ESCAPE); });
  step([&] { press(VK_ESCAPE); });
  run_program("/c");
  const std::string stored = profile_value("ScreenSaver", "Password");
  const std::string expected = Scrambled(std::get<1>(GetParam()).accepted ? "NEW" : pair_.stored);
  EXPECT_EQ(stored, expected) << what();
}

INSTANTIATE_TEST_SUITE_P(Table, CollidingPassword,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kPairsTried),
                                            ::testing::ValuesIn(kTypedCases)),
                         PairAndTextName);

}  // namespace
}  // namespace lum::test
