// The layer table: built-in names, start-up names, masks from names, and masks in scene data.
#include "engine/core/layer_mask.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using engine::LayerMask;

// The layer table is static state shared by every test in the process, so the destructor puts the
// built-in names back after each test. Without that, a name such as "Wall" set by one test would
// still be found in the next.
class Layers : public ::testing::Test {
 protected:
  ~Layers() override { LayerMask::ResetToBuiltIns(); }
};

TEST_F(Layers, TheBuiltInsHaveTheirUsualNumbers) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                        Case{"Water", 4}, Case{"UI", 5}}) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
  // Lookup is case-sensitive: "default" is unknown although "Default" is layer 0. The empty string
  // does not match an unnamed layer either.
  for (const char* missing : {"", "default", "Wall"}) {
    EXPECT_EQ(LayerMask::NameToLayer(missing), -1) << missing;
  }
  // 3, 6 and 31 are valid layers without a name, while -1 and 32 lie just outside the range; both
  // kinds give an empty string.
  for (int unnamed : {3, 6, 31, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(unnamed), "");
  EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(LayerMask::kIgnoreRaycast));
  EXPECT_TRUE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(31));
}

TEST_F(Layers, StartUpNamesAreCheckedAndUsable) {
  struct Case {
    int layer;
    const char* name;
    const char* error;  // a fragment of the expected error, or "" for success
  };
  // The cases build on each other in one table: layer 10 is refused the name "Wall" only because
  // the first case gave it to layer 8.
  for (const Case& c : {Case{8, "Wall", ""}, Case{9, "Player", ""}, Case{3, "Ground", ""},
                        Case{31, "Last", ""}, Case{8, "Wall", ""},  // the same again is fine
                        Case{10, "Wall", "already layer 8"}, Case{0, "Floor", "built-in"},
                        Case{32, "Over", "out of range"}, Case{-1, "Under", "out of range"},
                        Case{11, "", "cannot be empty"}}) {
    const std::string error = LayerMask::SetLayerName(c.layer, c.name);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.layer << " " << error;
    } else {
      EXPECT_EQ(error, "") << c.layer;
      EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    }
  }
  EXPECT_EQ(LayerMask::GetMask("Wall", "Player"), (1 << 8) | (1 << 9));
  // An unknown name adds no bit and does not spoil the others.
  EXPECT_EQ(LayerMask::GetMask("Wall", "NoSuchLayer"), 1 << 8);
  // Layer 31 is the sign bit of the 32-bit mask, so the expected value is negative.
  EXPECT_EQ(LayerMask::GetMask("Last"), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(LayerMask::GetMask(std::string("Default"), "UI"), 1 | (1 << 5));
  LayerMask::ResetToBuiltIns();
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1);
}

TEST_F(Layers, SceneDataGivesANumberOrNames) {
  ASSERT_EQ(LayerMask::SetLayerName(8, "Wall"), "");
  struct Case {
    const char* json;
    int32_t expected;
    const char* error;
  };
  // 4294967295 has all 32 bits set and is kept as the same bits, which read as -1. 8589934592 is
  // 2^33, whose low 32 bits are all zero, so plain truncation would pass it off as an empty mask.
  // The JSON parser makes 1e3 a floating-point number, which is refused even though its value is
  // whole.
  for (const Case& c :
       {Case{"5", 5, ""}, Case{"-1", -1, ""}, Case{"4294967295", -1, ""},
        Case{R"(["Wall", "Default"])", (1 << 8) | 1, ""}, Case{"[]", 0, ""},
        Case{R"(["Nope"])", 0, "no layer is named \"Nope\""}, Case{"[3]", 0, "lists layer names"},
        Case{R"("Wall")", 0, "a number or a list"}, Case{"1e3", 0, "a number or a list"},
        Case{"8589934592", 0, "over 32 bits"}, Case{"18446744073709551615", 0, "over 32 bits"},
        Case{"-2147483649", 0, "over 32 bits"}}) {
    LayerMask mask;
    const std::string error = engine::ReadLayerMask(mask, nlohmann::json::parse(c.json));
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    } else {
      EXPECT_EQ(error, "") << c.json;
      EXPECT_EQ(mask.value, c.expected) << c.json;
    }
  }
}

}  // namespace
