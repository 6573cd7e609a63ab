#include "astro/moon_terms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

// The tables were checked row by row, all four multiples and the
// coefficient of each of the 120 rows, against three independent public
// transcriptions of Meeus, Astronomical Algorithms, Tables 47.A (longitude
// column) and 47.B:
//   - soniakeys/meeus (Go), v3/moonposition/moonposition.go;
//   - architest/pymeeus (Python), pymeeus/Moon.py;
//   - saurvs/astro-rust (Rust), src/lunar/mod.rs.
// All three agree with each other and with these tables in every row. (Of
// other transcriptions seen, several had errors: one has row 2 of A with the
// wrong sign, one row 14 of B as (0, 1, 0, 1), one row 34 of A positive, and
// an unrolled C version has row 24 of A negative and rows 22 and 23 of B
// with the wrong arguments; none of those were used.)
//
// Beyond that, the reference test against PyEphem (reference/compare_ephem.py)
// measures each row's coefficient against the ephemeris and fails on any row
// left out, of the wrong sign or with wrong multiples.

namespace {

struct TableCase {
  const char* name;
  const MoonTerm* terms;
  long long coefficientSum;
};

const TableCase kTables[] = {
    {"Table 47.A, longitude", kMoonLongitudeTerms, 8279751},
    {"Table 47.B, latitude", kMoonLatitudeTerms, 6044003},
};

bool SameRow(const MoonTerm& t, int d, int m, int mPrime, int f, int coefficient) {
  return t.d == d && t.m == m && t.mPrime == mPrime && t.f == f &&
         t.coefficient == coefficient;
}

TEST(MoonTerms, BeginAndEndWithThePublishedRows) {
  EXPECT_TRUE(SameRow(kMoonLongitudeTerms[0], 0, 0, 1, 0, 6288774));
  EXPECT_TRUE(SameRow(kMoonLongitudeTerms[kMoonTermCount - 1], 2, 0, -1, -2, 0));
  EXPECT_TRUE(SameRow(kMoonLatitudeTerms[0], 0, 0, 0, 1, 5128122));
  EXPECT_TRUE(SameRow(kMoonLatitudeTerms[kMoonTermCount - 1], 2, -2, 0, 1, 107));
}

TEST(MoonTerms, HoldTheirPublishedCoefficientSums) {
  for (const TableCase& table : kTables) {
    long long sum = 0;
    for (int i = 0; i < kMoonTermCount; ++i) {
      sum += table.terms[i].coefficient;
    }
    EXPECT_EQ(sum, table.coefficientSum) << table.name;
  }
}

TEST(MoonTerms, RunFromTheLargestTermToTheSmallest) {
  // The published tables are ordered by the size of the coefficient; a
  // mistyped digit usually breaks the order.
  for (const TableCase& table : kTables) {
    for (int i = 1; i < kMoonTermCount; ++i) {
      EXPECT_LE(std::abs(table.terms[i].coefficient), std::abs(table.terms[i - 1].coefficient))
          << table.name << " row " << i + 1;
    }
  }
}

TEST(MoonTerms, NeverRepeatAnArgument) {
  for (const TableCase& table : kTables) {
    std::set<std::tuple<int, int, int, int>> seen;
    for (int i = 0; i < kMoonTermCount; ++i) {
      const MoonTerm& t = table.terms[i];
      EXPECT_TRUE(seen.insert({t.d, t.m, t.mPrime, t.f}).second) << table.name << " row " << i + 1;
      EXPECT_LE(std::abs(t.m), 2) << table.name << " row " << i + 1;
    }
  }
}

}  // namespace
