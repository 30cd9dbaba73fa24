// The banner over the column, from the hotel maps: the teaser names the level at which the next
// hotel opens, the unlocked banner shows before that very level, and after the last hotel opened
// there is none.
#include <gtest/gtest.h>

#include <limits>

#include "game/home/homepage_manager.h"

namespace kh {
namespace {

TEST(HomepageBanner, FollowsTheHotelMaps) {
  using Kind = HotelBanner::Kind;
  struct Case {
    std::vector<int> maps;
    int level;  // about to be played
    Kind kind;
    std::string text;
  };
  const std::string unlocked = "NEW HOTEL UNLOCKED!";
  const Case cases[] = {
      // The shipped maps: 7 rooms, then 9.
      {{7, 9}, 2, Kind::Teaser, "Level 8 - New Hotel"},
      {{7, 9}, 7, Kind::Teaser, "Level 8 - New Hotel"},
      {{7, 9}, 8, Kind::Unlocked, unlocked},
      {{7, 9}, 9, Kind::None, ""},
      {{7, 9}, 16, Kind::None, ""},
      {{7, 9}, 17, Kind::None, ""},
      {{7, 9}, 40, Kind::None, ""},
      // Three maps of 5, 8 and 4 rooms: hotels open at 6 and 14.
      {{5, 8, 4}, 2, Kind::Teaser, "Level 6 - New Hotel"},
      {{5, 8, 4}, 5, Kind::Teaser, "Level 6 - New Hotel"},
      {{5, 8, 4}, 6, Kind::Unlocked, unlocked},
      {{5, 8, 4}, 7, Kind::Teaser, "Level 14 - New Hotel"},
      {{5, 8, 4}, 13, Kind::Teaser, "Level 14 - New Hotel"},
      {{5, 8, 4}, 14, Kind::Unlocked, unlocked},
      {{5, 8, 4}, 15, Kind::None, ""},
      // One hotel only, or none described: nothing to announce.
      {{10}, 3, Kind::None, ""},
      {{}, 3, Kind::None, ""},
  };
  for (const Case& c : cases) {
    HotelBanner b = HomepageManager::BannerFor(c.level, c.maps);
    EXPECT_EQ(b.kind, c.kind) << "level " << c.level << " maps " << c.maps.size();
    EXPECT_EQ(b.text, c.text) << "level " << c.level << " maps " << c.maps.size();
  }
}

TEST(HomepageBanner, TheTeaserAndTheUnlockedBannerNameTheSameLevel) {
  for (const std::vector<int>& maps : {std::vector<int>{7, 9}, std::vector<int>{5, 8, 4}}) {
    for (int l = 1; l < 40; ++l) {
      HotelBanner teaser = HomepageManager::BannerFor(l, maps);
      if (teaser.kind != HotelBanner::Kind::Teaser) continue;
      HotelBanner at = HomepageManager::BannerFor(teaser.level, maps);
      EXPECT_EQ(at.kind, HotelBanner::Kind::Unlocked) << "teaser before level " << l;
      EXPECT_EQ(HomepageManager::HotelOf(teaser.level, maps), HomepageManager::HotelOf(l, maps) + 1);
    }
  }
}

TEST(HomepageBanner, NamesTheHotelOfALevel) {
  struct Case {
    int level, hotel;
  };
  const std::vector<int> maps{7, 9};
  for (const Case& c : {Case{1, 1}, Case{7, 1}, Case{8, 2}, Case{16, 2}, Case{30, 2}})
    EXPECT_EQ(HomepageManager::HotelOf(c.level, maps), c.hotel) << c.level;
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

TEST(HomepageBanner, AbsurdNumbersNeitherOverflowNorAnnounceAnything) {
  const int top = std::numeric_limits<int>::max();
  EXPECT_EQ(HomepageManager::BannerFor(top, {7, 9}).kind, HotelBanner::Kind::None);
  // A hotel that would open past the largest level number never opens.
  EXPECT_EQ(HomepageManager::BannerFor(3, {top, top, top}).kind, HotelBanner::Kind::None);
  EXPECT_EQ(HomepageManager::BannerFor(3, {top - 1, 5}).text,
            "Level " + std::to_string(top) + " - New Hotel");
  EXPECT_EQ(HomepageManager::HotelOf(top, {top, top}), 1);
}

}  // namespace
}  // namespace kh
