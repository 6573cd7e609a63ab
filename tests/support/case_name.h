// Names of parameterised test cases: what each case tests, in the letters,
// digits and underscores a test name may hold, so that a case has the same
// name in every build and says what it checks.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace lum::test {

inline std::string case_name(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text.empty() ? std::string("unnamed") : text;
}

// The name generator for cases that carry their own `name`.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return case_name(info.param.name);
  }
};

}  // namespace lum::test
