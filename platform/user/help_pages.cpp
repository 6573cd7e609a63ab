/*
 * Looks up a built-in help topic by the help file's bare name and the context number, and returns
 * its title, heading and body as views into a constant table.
 */
#include "platform/user/help_pages.h"

#include <cctype>

namespace lum::platform::user {

namespace {

// The views refer to string literals, so a page handed to a caller stays valid for the life of the
// program.
struct KnownPage {
  std::string_view file;
  unsigned long context;
  HelpPage page;
};

// The control panel's help file, topic 9000: the screen-saver password
// that every saver of the system shares.
constexpr KnownPage kPages[] = {
    {"control.hlp", 9000,
     {"Control Panel Help", "Screen-Saver Password",
      "The screen-saver password is shared by every screen saver that offers password protection. "
      "While protection is on, the screen saver ends only after the password is typed.\n\n"
      "To set a password:\n"
      "1. In the screen saver's setup dialog, select the Password Protected check box.\n"
      "2. Choose Set Password.\n"
      "3. Type the password in the New Password box, then type it again in the Retype New Password "
      "box, and choose OK.\n\n"
      "To change the password:\n"
      "Choose Set Password, type the present password in the Old Password box, type the new one in "
      "the New Password and Retype New Password boxes, and choose OK.\n\n"
      "To remove the password:\n"
      "Choose Set Password, type the present password in the Old Password box, leave the other two "
      "boxes empty, and choose OK. To stop being asked without removing it, clear the Password "
      "Protected check box.\n\n"
      "Passwords may be up to 20 characters long; capital and small letters count the same."}},
};

// Cuts after the last backslash, slash or colon: both "C:\WINDOWS\CONTROL.HLP" and "C:CONTROL.HLP"
// give "CONTROL.HLP". A path that ends in a separator gives an empty name, which matches no page.
std::string_view base_name(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower takes values in the unsigned char range, and a plain char above
  // 0x7F may be negative.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<HelpPage> find_help_page(std::string_view help_file, unsigned long context) {
  const std::string_view name = base_name(help_file);
  for (const KnownPage& p : kPages)
    if (p.context == context && same_name(p.file, name)) return p.page;
  return std::nullopt;
}

}  // namespace lum::platform::user
