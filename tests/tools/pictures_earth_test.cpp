// Layout of the committed world picture (resources/earth.bmp): the bitmap
// file around the EARTH resource, its header, the two-half colour table,
// the day indexes of every pixel, and the map's orientation.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/tools/pictures_files.h"

namespace {

using pictures::le;
using pictures::Rgb;
using pictures::table_entry;

constexpr std::size_t kTable = 14 + 40;
constexpr std::size_t kPixels = kTable + 1024;
constexpr int kWidth = 620, kHeight = 310;

class EarthPicture : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> file = pictures::read_resource("earth.bmp");

  // Colour of the stored pixel at a longitude (east positive) and latitude
  // in degrees, by the map grid: column trunc(620 / 360 x degrees east of
  // 180 W), row trunc(310 / 180 x degrees south of 90 N) from the top.
  Rgb colour_at(double longitude, double latitude) const {
    int column = static_cast<int>(kWidth / 360.0 * (longitude + 180));
    int row = static_cast<int>(kHeight / 180.0 * (90 - latitude));
    std::uint8_t index = file.at(kPixels + static_cast<std::size_t>(kHeight - 1 - row) * kWidth + column);
    return table_entry(file, kTable, index);
  }
};

TEST_F(EarthPicture, IsTheResourceBehindAFileHeader) {
  ASSERT_EQ(file.size(), 193'278u);
  EXPECT_EQ(file.size() - 14, 193'264u) << "the resource the compiler keeps";
}

TEST_F(EarthPicture, HeaderHoldsTheDescribedValues) {
  ASSERT_GE(file.size(), kPixels);
  std::vector<pictures::Field> fields = pictures::bitmap_file_fields(193'278, 256);
  fields.insert(fields.end(), {{"biWidth", 18, 4, 620},
                               {"biHeight", 22, 4, 310},
                               {"biBitCount", 28, 2, 8},
                               {"biCompression", 30, 4, 0},
                               {"biSizeImage", 34, 4, 0},
                               {"biClrUsed", 46, 4, 0}});
  pictures::expect_fields(file, fields);
}

TEST_F(EarthPicture, NightColoursAreTheDayColoursHalved) {
  ASSERT_GE(file.size(), kPixels);
  for (std::size_t i = 0; i < 116; ++i) {
    Rgb day = table_entry(file, kTable, 128 + i);
    Rgb night = table_entry(file, kTable, i);
    Rgb halved{static_cast<std::uint8_t>(day.red / 2), static_cast<std::uint8_t>(day.green / 2),
               static_cast<std::uint8_t>(day.blue / 2)};
    EXPECT_EQ(night, halved) << "entry " << i << " against day entry " << 128 + i << " (" << int(day.red) << ","
                             << int(day.green) << "," << int(day.blue) << ")";
  }
}

TEST_F(EarthPicture, EntriesOutsideBothHalvesAreBlack) {
  ASSERT_GE(file.size(), kPixels);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(file[kTable + 4 * i + 3], 0) << "reserved byte of entry " << i;
    if ((i >= 116 && i <= 127) || i >= 244) {
      EXPECT_EQ(table_entry(file, kTable, i), (Rgb{0, 0, 0})) << "entry " << i;
    }
  }
}

TEST_F(EarthPicture, EveryPixelIsADayIndex) {
  ASSERT_EQ(file.size(), kPixels + 192'200);
  for (std::size_t i = kPixels; i < file.size(); ++i) {
    ASSERT_GE(file[i], 128) << "pixel byte " << i - kPixels;
    ASSERT_LE(file[i], 243) << "pixel byte " << i - kPixels;
  }
}

TEST_F(EarthPicture, DayColoursAreDistinct) {
  ASSERT_GE(file.size(), kPixels);
  for (std::size_t i = 128; i < 244; ++i)
    for (std::size_t j = i + 1; j < 244; ++j) {
      if (table_entry(file, kTable, i) == (Rgb{0, 0, 0})) continue;  // unused slots
      EXPECT_FALSE(table_entry(file, kTable, i) == table_entry(file, kTable, j)) << "entries " << i << " and " << j;
    }
}

// North up and 180 deg W at the left: deserts, seas and ice where they
// are. A picture flipped or turned by half a world fails several of these.
struct Place {
  const char* name;
  double longitude, latitude;
  enum Kind { kSea, kSand, kIce, kForest } kind;
};

TEST_F(EarthPicture, KnownPlacesShowTheirSurface) {
  ASSERT_EQ(file.size(), kPixels + 192'200);
  const Place places[] = {
      {"Sahara", 10, 23, Place::kSand},          {"Arabian desert", 45, 22, Place::kSand},
      {"central Pacific", -150, 0, Place::kSea}, {"south Atlantic", -20, -30, Place::kSea},
      {"Indian Ocean", 80, -20, Place::kSea},    {"Greenland ice", -40, 72, Place::kIce},
      {"Antarctica", 0, -85, Place::kIce},       {"Amazon forest", -60, -5, Place::kForest},
      {"Congo forest", 22, 0, Place::kForest},   {"Siberian taiga", 100, 60, Place::kForest},
  };
  for (const Place& p : places) {
    Rgb c = colour_at(p.longitude, p.latitude);
    bool ok = false;
    switch (p.kind) {
      case Place::kSea: ok = c.blue > c.red + 20 && c.blue > c.green; break;
      case Place::kSand: ok = c.red > c.blue + 40 && c.red > 150; break;
      case Place::kIce: ok = c.red > 200 && c.green > 200 && c.blue > 200; break;
      case Place::kForest: ok = c.green > c.blue && c.green > c.red && c.green < 150; break;
    }
    EXPECT_TRUE(ok) << p.name << " at " << p.longitude << ", " << p.latitude << " shows " << int(c.red) << ","
                    << int(c.green) << "," << int(c.blue);
  }
}

}  // namespace
