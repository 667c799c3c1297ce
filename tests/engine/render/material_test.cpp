/*
 * Checks how a material's named properties, keywords and queue turn into the state used for
 * drawing, and who sees a change to a material. ApplyRenderMode writes a group of settings at
 * once, while the Set methods change them singly; state() reflects both. The last tests use two
 * renderers with one material to separate editing the shared object from editing the copy that
 * material() makes.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_mode.h"

namespace engine {
namespace {

// Blend factors are written as plain numbers because materials store them as properties; 5 is
// SrcAlpha and 10 is OneMinusSrcAlpha. A null keyword means all three alpha keywords must be off.
struct ModeCase {
  RenderMode mode;
  int src, dst, zWrite;
  const char* keyword;  // the one keyword on
  int queue;
};

const ModeCase kModes[] = {
    {RenderMode::Opaque, 1, 0, 1, nullptr, 2000},
    {RenderMode::Cutout, 1, 0, 1, "_ALPHATEST_ON", 2450},
    {RenderMode::Fade, 5, 10, 0, "_ALPHABLEND_ON", 3000},
    {RenderMode::Transparent, 1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000},
};

const char* const kAlphaKeywords[] = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"};

// Every mode reached from every other mode leaves exactly that mode's settings behind.
TEST(RenderMode, EverySwitchSetsTheWholeMode) {
  for (const ModeCase& from : kModes) {
    for (const ModeCase& to : kModes) {
      // A fresh material per pair keeps leftovers of earlier pairs out, so a stale setting can
      // only come from the from mode. Pairs of the same mode are covered too.
      Material m;
      ApplyRenderMode(m, from.mode);
      ApplyRenderMode(m, to.mode);
      // Packs the pair into one number, with the from mode in the tens and the to mode in the
      // units.
      SCOPED_TRACE(static_cast<int>(from.mode) * 10 + static_cast<int>(to.mode));
      EXPECT_EQ(m.GetInt("_SrcBlend"), to.src);
      EXPECT_EQ(m.GetInt("_DstBlend"), to.dst);
      EXPECT_EQ(m.GetInt("_ZWrite"), to.zWrite);
      EXPECT_EQ(m.renderQueue(), to.queue);
      for (const char* keyword : kAlphaKeywords) {
        // The null check has to come first, since comparing a std::string with a null pointer is
        // undefined.
        EXPECT_EQ(m.IsKeywordEnabled(keyword), to.keyword && std::string(keyword) == to.keyword)
            << keyword;
      }
      const MaterialState& s = m.state();
      EXPECT_EQ(static_cast<int>(s.srcBlend), to.src);
      EXPECT_EQ(static_cast<int>(s.dstBlend), to.dst);
      EXPECT_EQ(s.zWrite, to.zWrite == 1);
      EXPECT_EQ(s.alphaTest, to.mode == RenderMode::Cutout);
      EXPECT_EQ(s.premultiply, to.mode == RenderMode::Transparent);
      EXPECT_EQ(s.blends(), to.mode == RenderMode::Fade || to.mode == RenderMode::Transparent);
      EXPECT_EQ(s.queue, to.queue);
    }
  }
}

TEST(Material, StateFollowsPropertiesSetByHand) {
  Material m;
  // Reading the state before the changes matters: a state remembered from here and not refreshed
  // would fail the checks below.
  EXPECT_FALSE(m.state().blends());
  EXPECT_TRUE(m.state().zWrite);
  m.SetFloat("_SrcBlend", 5);
  m.SetFloat("_DstBlend", 10);
  m.SetFloat("_ZWrite", 0);
  m.SetRenderQueue(3100);
  m.SetColor({1, 0, 0, 0.5f});
  const MaterialState& s = m.state();
  EXPECT_EQ(s.srcBlend, BlendFactor::SrcAlpha);
  EXPECT_EQ(s.dstBlend, BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(s.zWrite);
  EXPECT_EQ(s.queue, 3100);
  EXPECT_EQ(s.color, (Color{1, 0, 0, 0.5f}));
  // A factor outside the known ones falls back rather than reaching the GPU.
  m.SetFloat("_SrcBlend", 42);
  EXPECT_EQ(m.state().srcBlend, BlendFactor::One);
  m.SetRenderQueue(-1);
  // A queue of -1 gives up the explicit 3100 and returns to the default.
  EXPECT_EQ(m.renderQueue(), 2000);
}

TEST(Material, TextureOffsetAndDefaults) {
  Material m;
  EXPECT_EQ(m.GetColor("_Missing"), Color{});
  EXPECT_EQ(m.GetFloat("_Missing"), 0.f);
  EXPECT_FALSE(m.HasProperty("_MainTex"));
  // Setting an offset alone is enough to make the property exist, without a texture.
  m.SetTextureOffset("_MainTex", {0.3f, 1.25f});
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.3f, 1.25f));
  // Scale is packed in x and y, offset in z and w; the scale stays at its default of 1.
  EXPECT_EQ(m.state().mainTextureScaleOffset, Vector4(1, 1, 0.3f, 1.25f));
}

TEST(Material, CopyIsIndependentAndNewlyIdentified) {
  Material a;
  a.SetColor({0, 1, 0, 1});
  Material b(a);
  b.SetColor({0, 0, 1, 1});
  EXPECT_EQ(a.color(), (Color{0, 1, 0, 1}));
  EXPECT_NE(a.id(), b.id());
}

// Members are initialised in the order declared, so world and wall must stay above the renderers
// whose initialisers use them.
class SharedMaterial : public ::testing::Test {
 protected:
  World world;
  MaterialPtr wall = std::make_shared<Material>();
  MeshRenderer& first =
      *CreatePrimitive(world, PrimitiveType::Cube, "Wall A", nullptr, wall).GetComponent<MeshRenderer>();
  MeshRenderer& second =
      *CreatePrimitive(world, PrimitiveType::Cube, "Wall B", nullptr, wall).GetComponent<MeshRenderer>();
};

TEST_F(SharedMaterial, SwitchingTheSharedMaterialChangesEveryUser) {
  ApplyRenderMode(*wall, RenderMode::Fade);
  EXPECT_EQ(first.sharedMaterial->renderQueue(), 3000);
  EXPECT_EQ(second.sharedMaterial->renderQueue(), 3000);
}

TEST_F(SharedMaterial, OwnCopyLeavesOthersAlone) {
  // The first call copies the shared material and points this renderer's sharedMaterial at the
  // copy; later calls return that same copy.
  Material& own = first.material();
  EXPECT_EQ(&own, &first.material()) << "the copy is made once";
  own.SetColor({1, 0, 0, 1});
  EXPECT_EQ(second.sharedMaterial, wall);
  EXPECT_EQ(wall->color(), Color{});
  // A material assigned after the copy is shared again until the next material() call.
  first.sharedMaterial = wall;
  first.material().SetColor({0, 0, 1, 1});
  EXPECT_EQ(wall->color(), Color{});
  // Instantiated copies share the reference but own nothing.
  GameObject& clone = world.Instantiate(first.gameObject());
  auto* cloned = clone.GetComponent<MeshRenderer>();
  EXPECT_EQ(cloned->sharedMaterial, first.sharedMaterial);
  // The clone does not own the blue material it shares with first, so this call makes another copy
  // and first stays blue.
  cloned->material().SetColor({0, 1, 0, 1});
  EXPECT_EQ(first.sharedMaterial->color(), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace engine
