/*
 * Runs tables of inputs through the number lookup, the enum conversions and the split at an
 * underscore. The edges are cases of their own: both ends of the stored range, the extreme ints,
 * and empty or unknown text. Nothing here needs a world, so these are plain tests without the game
 * fixture.
 */
#include "game/core/string_extensions.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/enums.h"

namespace game {
namespace {

TEST(StringExtensions, ToStringLookupInAndOutOfTheTable) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},     {7, "7"},       {199, "199"},          {200, "200"},
      {-1, "-1"},   {-200, "-200"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& [value, text] : cases) {
    // The result either refers to a stored string or holds one made for this call: 199 is the last
    // shared number and 200 the first that is not.
    const LookupText got = StringExtensions::ToStringLookup(value);
    EXPECT_EQ(got.str(), text);
    // The table's numbers are one stored string each, handed out by reference.
    const bool inTable = value >= 0 && value <= 199;
    EXPECT_EQ(got.shared(), inTable) << value;
    if (inTable) {
      // The same address on two calls shows that no new string is built, which equal text would
      // not.
      EXPECT_EQ(&got.str(), &StringExtensions::ToStringLookup(value).str()) << value;
    }
  }
}

// NONE is the result both for its own name and for text that matches nothing, and IsEnum says
// false to both. The whole name must match, so "REMIND" does not find REMIND_COMEBACK.
TEST(StringExtensions, ToEnumIgnoresCaseAndFallsBackToNone) {
  struct Case {
    const char* text;
    PushNotificationType expected;
    bool isEnum;
  };
  const Case cases[] = {
      {"REMIND_COMEBACK", PushNotificationType::REMIND_COMEBACK, true},
      {"remind_comeback", PushNotificationType::REMIND_COMEBACK, true},
      {"Total", PushNotificationType::TOTAL, true},
      {"NONE", PushNotificationType::NONE, false},
      {"no such value", PushNotificationType::NONE, false},
      {"", PushNotificationType::NONE, false},
      {"REMIND", PushNotificationType::NONE, false},
      {"1", PushNotificationType::NONE, false},  // names only, not numbers
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::ToEnum<PushNotificationType>(c.text), c.expected) << c.text;
    EXPECT_EQ(StringExtensions::IsEnum<PushNotificationType>(c.text), c.isEnum) << c.text;
  }
  // An enumeration whose NONE is not 0.
  EXPECT_EQ(StringExtensions::ToEnum<SCENE_INDEX>("gameplay"), SCENE_INDEX::Gameplay);
  // An unknown name gives this enumeration's own NONE, not whatever has the value 0.
  EXPECT_EQ(StringExtensions::ToEnum<SCENE_INDEX>("Lobby"), SCENE_INDEX::NONE);
  EXPECT_EQ(StringExtensions::ToEnum<TYPE_SOUND>("sound1"), TYPE_SOUND::Sound1);
}

// Only the first underscore cuts, so later ones stay in the content. Text with no underscore gives
// two empty parts: "Jump" appears in neither, and a caller that needs it must keep the original.
TEST(StringExtensions, PrefixAndContentSplitAtTheFirstUnderscore) {
  struct Case {
    const char* text;
    const char* prefix;
    const char* content;
  };
  const Case cases[] = {
      {"KLV_SFXJump", "KLV", "SFXJump"},
      {"KLV_after_victory_normal", "KLV", "after_victory_normal"},
      {"Jump", "", ""},
      {"", "", ""},
      {"_Lead", "", "Lead"},
      {"Trail_", "Trail", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::GetPrefix(c.text), c.prefix) << c.text;
    EXPECT_EQ(StringExtensions::GetContent(c.text), c.content) << c.text;
  }
}

TEST(StringExtensions, EnumNamesAreTheDeclaredNames) {
  EXPECT_EQ(StringExtensions::EnumName(AdFormat::video_rewarded), "video_rewarded");
  EXPECT_EQ(StringExtensions::EnumName(TYPE_SOUND::NONE), "NONE");
  EXPECT_EQ(StringExtensions::EnumName(QdColor::magenta), "magenta");
  // A value with no declared name comes back as its number.
  EXPECT_EQ(StringExtensions::EnumName(static_cast<RotateAxis>(7)), "7");
}

}  // namespace
}  // namespace game
