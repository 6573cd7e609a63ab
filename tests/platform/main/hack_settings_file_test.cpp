// The hack's settings file, lumaterra.xml, as xscreensaver's settings
// program reads it: its names agree with the program's, it keeps to the
// elements and attributes of xscreensaver's format, and every command line
// it can make is one that the hack's own option parser takes, with the
// effect its label promises.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/main/hack_options.h"

namespace lum::test {
namespace {

// One node of the parsed file. Children are held by value, so the root owns the whole tree. The
// text is what stands directly inside this element; a child's text stays with the child.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;
  std::string text;
};

// A reader for the plain XML of settings files: a declaration, comments,
// elements with quoted attributes, text. Anything else fails the test.
class XmlReader {
 public:
  explicit XmlReader(std::string text) : s_(std::move(text)) {}

  // Reads an optional declaration, then exactly one root element with blanks and comments allowed
  // around it. The tree is only partly filled after a fault, so a caller has to look at error()
  // before using it.
  Element document() {
    skip_blanks();
    if (s_.compare(i_, 5, "<?xml") == 0) {
      declaration_ = true;
      i_ = s_.find("?>", i_);
      if (i_ == std::string::npos) fail("the declaration does not end");
      i_ += 2;
    }
    skip_misc();
    Element root = element();
    skip_misc();
    if (i_ != s_.size()) fail("text after the root element");
    return root;
  }
  // document() also takes text without a declaration; this lets the caller insist on one.
  bool declaration() const { return declaration_; }
  const std::string& error() const { return error_; }

 private:
  // Keeps the first fault, since later ones may only follow from it. The message is made before i_
  // moves, so it holds the offset where reading stopped. Putting i_ at the end makes the end
  // checks in element()'s loops true.
  void fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(i_);
    i_ = s_.size();
  }
  void skip_blanks() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Blanks and comments may alternate, so it loops until something else comes next. At the end of
  // the text the comparison finds nothing to match, and it returns.
  void skip_misc() {
    for (;;) {
      skip_blanks();
      if (s_.compare(i_, 4, "<!--") != 0) return;
      const auto end = s_.find("-->", i_);
      if (end == std::string::npos) return fail("a comment does not end");
      i_ = end + 3;
    }
  }
  // Takes letters, digits, '-' and '_', which covers names such as arg-set and _label. The cast is
  // needed because isalnum is undefined for negative char values.
  std::string name() {
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' || s_[i_] == '_'))
      ++i_;
    if (i_ == start) fail("a name is missing");
    return s_.substr(start, i_ - start);
  }
  // Expects i_ at the '<' and reads one element with all that it contains, calling itself for each
  // child. The first loop takes the attributes, the second the content up to the closing tag.
  Element element() {
    Element e;
    if (i_ >= s_.size() || s_[i_] != '<') {
      fail("an element is missing");
      return e;
    }
    ++i_;
    e.name = name();
    for (;;) {
      skip_blanks();
      if (i_ >= s_.size()) {
        fail("<" + e.name + "> does not end");
        return e;
      }
      // A self-closing element has no content, so it returns here and never reaches the second
      // loop.
      if (s_.compare(i_, 2, "/>") == 0) {
        i_ += 2;
        return e;
      }
      if (s_[i_] == '>') {
        ++i_;
        break;
      }
      const std::string key = name();
      skip_blanks();
      if (i_ >= s_.size() || s_[i_] != '=') {
        fail("attribute " + key + " has no value");
        return e;
      }
      ++i_;
      skip_blanks();
      const char quote = i_ < s_.size() ? s_[i_] : '\0';
      if (quote != '"' && quote != '\'') {
        fail("attribute " + key + " is not quoted");
        return e;
      }
      // Looking for the same kind of quote lets the other kind stand inside the value. The value
      // is kept as written: entities are not decoded.
      const auto end = s_.find(quote, i_ + 1);
      if (end == std::string::npos) {
        fail("attribute " + key + " does not end");
        return e;
      }
      // emplace keeps the first value and reports false for a repeated name. The next line puts i_
      // behind the value again, so reading goes on, with the message kept.
      if (!e.attributes.emplace(key, s_.substr(i_ + 1, end - i_ - 1)).second) fail("attribute " + key + " twice");
      i_ = end + 1;
    }
    for (;;) {
      if (i_ >= s_.size()) {
        fail("</" + e.name + "> is missing");
        return e;
      }
      // The order of these tests matters: a comment, a closing tag and a child all begin with '<',
      // so the plain '<' has to come last.
      if (s_.compare(i_, 4, "<!--") == 0) {
        skip_misc();
      } else if (s_.compare(i_, 2, "</") == 0) {
        i_ += 2;
        if (name() != e.name) fail("</" + e.name + "> is closed by another name");
        skip_blanks();
        if (i_ >= s_.size() || s_[i_] != '>') fail("</" + e.name + " does not end");
        ++i_;
        return e;
      } else if (s_[i_] == '<') {
        e.children.push_back(element());
      } else {
        // Whatever is not markup is text, including the line breaks and indentation between
        // children.
        e.text += s_[i_++];
      }
    }
  }

  std::string s_;
  // Byte offset of the next unread character, shared by all the reading methods.
  std::size_t i_ = 0;
  bool declaration_ = false;
  // Empty as long as no fault was found.
  std::string error_;
};

// xscreensaver's settings format: each element with the attributes it may
// have and those it must have.
struct ElementRule {
  std::set<std::string> allowed;
  std::set<std::string> required;
};
// Built on the first call and kept for the whole run, so iterators into it stay valid. A required
// attribute must be listed as allowed too, or check_format would report it when present. An option
// may lack arg-set, as that is how a default choice is written.
const std::map<std::string, ElementRule>& format() {
  static const std::map<std::string, ElementRule> rules = {
      {"screensaver", {{"name", "_label", "gl"}, {"name", "_label"}}},
      {"command", {{"arg"}, {"arg"}}},
      {"boolean", {{"id", "_label", "arg-set", "arg-unset"}, {"id", "_label"}}},
      {"number",
       {{"id", "type", "_label", "_low-label", "_high-label", "arg", "low", "high", "default", "convert"},
        {"id", "type", "arg", "low", "high", "default"}}},
      {"select", {{"id"}, {}}},
      {"option", {{"id", "_label", "arg-set"}, {"_label"}}},
      {"string", {{"id", "_label", "arg"}, {"id", "arg"}}},
      {"file", {{"id", "_label", "arg"}, {"id", "arg"}}},
      {"hgroup", {{}, {}}},
      {"vgroup", {{}, {}}},
      {"xscreensaver-text", {{}, {}}},
      {"xscreensaver-image", {{}, {}}},
      {"xscreensaver-updater", {{}, {}}},
      {"video", {{"href"}, {"href"}}},
      {"_description", {{}, {}}},
  };
  return rules;
}

// A file that cannot be opened gives an empty string, which SetUp reports. Binary mode keeps the
// bytes as they are, so the offsets in the reader's messages fit the file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A missing attribute and an empty one look alike here; code that has to tell them apart asks the
// attributes map itself.
std::string attribute(const Element& e, const std::string& key) {
  const auto found = e.attributes.find(key);
  return found == e.attributes.end() ? "" : found->second;
}

// Splits at blanks and knows no quoting: "--depth 4" gives two arguments, and a quoted value with
// a blank in it would be torn apart.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Reads and parses the file anew for each test. A failed ASSERT in SetUp keeps the test's body
// from running, so the tests can rely on a complete root_.
class HackSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("LUM_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "LUM_SOURCE_DIR names the sources";
    path_ = std::string(source) + "/platform/main/" + desktop::kHackName + ".xml";
    const std::string text = read_file(path_);
    ASSERT_FALSE(text.empty()) << path_ << " is missing or empty";
    XmlReader reader(text);
    root_ = reader.document();
    ASSERT_TRUE(reader.error().empty()) << path_ << ": " << reader.error();
    ASSERT_TRUE(reader.declaration()) << path_ << " has no XML declaration";
  }

  // The command line that xscreensaver's settings program starts the hack
  // with: the <command> arguments and then `extra`.
  std::vector<std::string> command_line(const std::string& extra) const {
    std::string line;
    // Only direct children of the root are searched. The blank after each arg keeps it apart from
    // what follows: a command of -root and an extra of --no-moon give two arguments, and words()
    // drops surplus blanks.
    for (const Element& e : root_.children)
      if (e.name == "command") line += attribute(e, "arg") + " ";
    return words(line + extra);
  }

  std::string path_;
  Element root_;
};

// Collects faults instead of stopping, so one run shows them all. The path in where grows with the
// depth, as in screensaver/select/option.
void check_format(const Element& e, const std::string& where, std::vector<std::string>& faults) {
  const auto rule = format().find(e.name);
  if (rule == format().end()) {
    faults.push_back(where + ": <" + e.name + "> is not an element of the format");
    // Without a rule there is nothing to check the children against, so they are passed over.
    return;
  }
  for (const auto& [key, value] : e.attributes)
    if (!rule->second.allowed.count(key)) faults.push_back(where + ": <" + e.name + "> has no attribute " + key);
  for (const std::string& key : rule->second.required)
    if (!e.attributes.count(key)) faults.push_back(where + ": <" + e.name + "> needs attribute " + key);
  for (const Element& child : e.children) {
    const bool in_select = e.name == "select";
    // The two conditions have to agree: an option belongs in a select and a select holds nothing
    // else. A boolean inside a select gives true against false, an option inside an hgroup false
    // against true, and both are faults.
    if (in_select != (child.name == "option"))
      faults.push_back(where + ": <" + child.name + "> inside <" + e.name + ">");
    check_format(child, where + "/" + child.name, faults);
  }
}

// Ties together a name written in three places: the file's name attribute, kHackName and the macro
// from the build. SetUp has already found the file by kHackName, so the file's own name agrees
// too.
TEST_F(HackSettingsFile, ItsNameIsTheProgramsName) {
  EXPECT_EQ(root_.name, "screensaver");
  EXPECT_EQ(attribute(root_, "name"), desktop::kHackName) << "xscreensaver looks for <name>.xml and runs <name>";
  EXPECT_EQ(std::string(LUM_HACK_FILE_NAME), desktop::kHackName) << "the program that CMake builds";
}

// Adds to check_format the rules that its table cannot express: ids used once, one argument for
// each boolean, and at most one default in a select.
TEST_F(HackSettingsFile, KeepsToXscreensaversFormat) {
  std::vector<std::string> faults;
  check_format(root_, "screensaver", faults);
  std::set<std::string> ids;
  for (const Element& e : root_.children) {
    const auto id = e.attributes.find("id");
    // Only the root's children enter this set, so an option inside a select may share its id with
    // another control.
    if (id != e.attributes.end() && !ids.insert(id->second).second) faults.push_back("id " + id->second + " twice");
    // count() is 0 or 1 for each name. A sum of 0 would be a box that changes nothing, a sum of 2
    // one that adds an argument either way.
    if (e.name == "boolean" && e.attributes.count("arg-set") + e.attributes.count("arg-unset") != 1)
      faults.push_back("boolean " + attribute(e, "id") + " needs one of arg-set and arg-unset");
    if (e.name == "select") {
      int without_argument = 0;
      // An option without arg-set adds nothing to the command line, so two of them in one select
      // could not be told apart.
      for (const Element& o : e.children) without_argument += o.attributes.count("arg-set") == 0 ? 1 : 0;
      if (without_argument > 1) faults.push_back("select " + attribute(e, "id") + " has two default options");
    }
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  int descriptions = 0;
  for (const Element& e : root_.children) descriptions += e.name == "_description" ? 1 : 0;
  EXPECT_EQ(descriptions, 1) << "the settings program shows one description";
}

// One command line the settings program can make, and what the hack must
// make of it.
struct Choice {
  std::string what;       // e.g. "boolean moon unticked"
  std::string arguments;  // what the file adds to the command
};

// First gathers the choices the file offers, then sends each through command_line() and the hack's
// parser. What must come out is worked out from the text of the arguments, so a new control whose
// option has an effect checked here needs its own expectation below.
TEST_F(HackSettingsFile, EveryChoiceIsAnOptionOfTheHack) {
  std::vector<Choice> choices{{"the command alone", ""}};
  std::string everything;
  for (const Element& e : root_.children) {
    const std::string id = e.attributes.count("id") ? e.attributes.at("id") : "";
    // Only the state that has an argument becomes a choice. The other state adds nothing, which
    // the command alone already covers.
    for (const char* key : {"arg-set", "arg-unset"}) {
      if (e.name == "boolean" && e.attributes.count(key)) {
        choices.push_back({"boolean " + id + " " + key, e.attributes.at(key)});
        everything += " " + e.attributes.at(key);
      }
    }
    if (e.name == "select") {
      for (const Element& o : e.children) {
        // The default option gives an empty string and so must behave like the command alone.
        const std::string arg = o.attributes.count("arg-set") ? o.attributes.at("arg-set") : "";
        choices.push_back({"select " + id + " option " + attribute(o, "id"), arg});
      }
    }
    if (e.name == "string") {
      // What a user types; the settings program leaves the option out while
      // the field is empty.
      const std::string arg = e.attributes.at("arg");
      const auto percent = arg.find('%');
      ASSERT_NE(percent, std::string::npos) << "string " << id << " takes its value at %";
      // These hold no blanks, because words() would split such a value in two. The last one tries
      // the equator and the western limit of longitude.
      for (const char* typed : {"52.52,13.405", "-33.8688,151.2093", "0,-180"}) {
        // The typed text takes the place of the % and of anything after it: with an arg of
        // "--place %", typing 0,-180 gives "--place 0,-180".
        choices.push_back({"string " + id + " \"" + typed + "\"", arg.substr(0, percent) + typed});
      }
    }
    ASSERT_NE(e.name, "number") << "a <number> would need its values fed too";
  }
  // Joins the booleans to show that they do not disturb each other; selects and strings are tried
  // one at a time.
  choices.push_back({"every boolean changed at once", everything});
  // Without a lower limit the test would pass on a file whose controls were not found at all.
  ASSERT_GE(choices.size(), 6u) << "the Moon, the start-up screen and the four depths";

  for (const Choice& c : choices) {
    const std::vector<std::string> line = command_line(c.arguments);
    const auto parsed = desktop::parse_hack_options(line, "0x1a00003");
    ASSERT_TRUE(parsed.options) << c.what << " (" << c.arguments << "): " << parsed.error;
    const desktop::HackOptions& o = *parsed.options;
    EXPECT_EQ(o.target, desktop::HackOptions::Target::WindowId) << c.what << ": xscreensaver's window comes first";
    // Checked for every choice, not just the Moon's own, so an option that hides the Moon as a
    // side effect fails too.
    EXPECT_EQ(o.show_moon, c.arguments.find("--no-moon") == std::string::npos) << c.what;
    EXPECT_EQ(o.startup_screen, c.arguments.find("--no-startup-screen") == std::string::npos) << c.what;
    std::map<std::string, std::string> sky;
    for (const auto& [key, value] : o.sky.values) sky[key] = value;
    // Works both ways: the key must be there when its flag is given and absent when it is not. The
    // flags are looked for with two dashes, so the file has to write them that way although the
    // parser also takes one.
    for (const auto& [flag, key] : std::map<std::string, std::string>{
             {"--twilight", "Twilight"}, {"--sun-mark", "SunMark"}, {"--my-place", "MyPlace"}}) {
      EXPECT_EQ(sky.count(key) == 1, c.arguments.find(flag) != std::string::npos) << c.what << ": " << key;
    }
    // The search text is 12 characters long with its blank, hence view + 12 below. "south" must
    // become "1" and any other view "2".
    const auto view = c.arguments.find("--moon-view ");
    EXPECT_EQ(sky.count("MoonView") ? sky["MoonView"] : "(file's)",
              view == std::string::npos ? "(file's)" : c.arguments.substr(view + 12, 5) == "south" ? "1" : "2")
        << c.what;
    // Takes everything after the 8 characters of "--place " as the expected value, so nothing may
    // follow the place in the arguments. The coordinates are compared as text, exactly as typed:
    // 52.52 and 13.405 joined by a comma.
    const auto place = c.arguments.find("--place ");
    EXPECT_EQ(sky.count("PlaceLatitude") ? sky["PlaceLatitude"] + "," + sky["PlaceLongitude"] : "(file's)",
              place == std::string::npos ? "(file's)" : c.arguments.substr(place + 8))
        << c.what;
    const auto depth = c.arguments.find("--depth ");
    if (depth == std::string::npos) {
      EXPECT_FALSE(o.depth) << c.what << ": no depth, the saver's own default";
    } else {
      ASSERT_TRUE(o.depth) << c.what;
      EXPECT_EQ(*o.depth, std::stoi(c.arguments.substr(depth + 8))) << c.what;
    }
  }
}

// A multiset keeps repeats, so a view offered twice fails, where a set would hide it. The order in
// the file does not matter.
TEST_F(HackSettingsFile, TheMoonsViewsAreOfferedOnce) {
  std::multiset<std::string> views;
  for (const Element& e : root_.children)
    if (e.name == "select" && attribute(e, "id") == "moonview")
      for (const Element& o : e.children)
        views.insert(o.attributes.count("arg-set") ? o.attributes.at("arg-set") : "(default)");
  EXPECT_EQ(views, (std::multiset<std::string>{"(default)", "--moon-view south", "--moon-view zone"}));
}

// The list is exact: a depth added to the file or taken from it has to be changed here as well.
// "(default)" stands for the one option without an argument, which leaves the depth unset.
TEST_F(HackSettingsFile, TheSelectOffersEveryDepthOnce) {
  std::multiset<std::string> depths;
  for (const Element& e : root_.children)
    if (e.name == "select" && attribute(e, "id") == "depth")
      for (const Element& o : e.children)
        depths.insert(o.attributes.count("arg-set") ? o.attributes.at("arg-set") : "(default)");
  EXPECT_EQ(depths, (std::multiset<std::string>{"(default)", "--depth 4", "--depth 1", "--depth 32"}));
}

}  // namespace
}  // namespace lum::test
