// The multiplier needle's zones at their borders and the store page's address.
#include <gtest/gtest.h>

#include <string>

#include "game/meta/app_store_page.h"
#include "game/meta/reward_multiplier.h"

namespace game {
namespace {

TEST(RewardMultiplierZones, EachBorderBelongsToTheZoneThatIncludesIt) {
  constexpr int kPrevious = 7;  // no zone pays 7, so it shows where the previous value stays
  const struct {
    float z;
    int coefficient;
  } cases[] = {
      {0.f, kPrevious},       // upright is in no zone
      {0.01f, 4},   {5.08f, 4},   {5.09f, 3},   {15.2f, 3},    {15.21f, 2},  {21.27f, 2},
      {21.28f, kPrevious},    {180.f, kPrevious},           {337.65f, kPrevious},
      {337.66f, 2}, {343.77f, 2}, {343.78f, 3}, {353.7f, 3},   {353.71f, 4}, {360.f, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(RewardMultiplier::CoefficientForAngle(c.z, kPrevious), c.coefficient);
  }
}

TEST(AppStorePage, OnlyAPlainPackageNameGoesIntoTheAddress) {
  const std::string kTemplate = "https://play.google.com/store/apps/details?id={id}";
  const struct {
    const char* package;
    const char* address;  // null: refused
  } cases[] = {
      {"org.hideaway.game", "https://play.google.com/store/apps/details?id=org.hideaway.game"},
      {"com.example_2.app9", "https://play.google.com/store/apps/details?id=com.example_2.app9"},
      {"game", nullptr},                       // one part is no package name
      {"org..game", nullptr},
      {"org.hideaway.", nullptr},
      {"9org.game", nullptr},
      {"org.game&x=1", nullptr},               // would add to the query
      {"org.game; xdg-open evil", nullptr},
      {"org.game/../../x", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    std::string problem;
    const std::optional<std::string> address = AppStorePage::Address(kTemplate, c.package, problem);
    if (c.address) {
      EXPECT_EQ(address, std::optional<std::string>(c.address));
      EXPECT_TRUE(problem.empty());
    } else {
      EXPECT_FALSE(address);
      EXPECT_NE(problem.find("is not a package name"), std::string::npos) << problem;
    }
  }
  std::string problem;
  EXPECT_FALSE(AppStorePage::Address("http://store.example/{id}", "org.hideaway.game", problem));
  EXPECT_FALSE(AppStorePage::Address("https://store.example/app", "org.hideaway.game", problem))
      << "an address without the identifier's place";
}

}  // namespace
}  // namespace game
