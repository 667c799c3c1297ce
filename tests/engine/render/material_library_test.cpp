/*
 * Reads materials and render textures from JSON text and checks both the results and the error
 * messages. The readers fill a pointer passed by reference and return an error string, empty on
 * success. They are not handed a world, yet named results turn up in the services of the fixture's
 * World, which lives for the whole test. A name defined by one read can therefore be used by a
 * later read in the same test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/render_textures.h"

namespace engine {
namespace {

using nlohmann::json;

class MaterialData : public ::testing::Test {
 protected:
  // A caller that passes no error pointer expects success, so an error message then fails the
  // test. With a pointer, the message is handed back for the caller to check. Text that is not
  // valid JSON throws in json::parse before the reader runs.
  MaterialPtr Read(const char* text, std::string* error = nullptr) {
    MaterialPtr m;
    std::string e = ReadMaterialField(m, json::parse(text));
    if (error) *error = e;
    else EXPECT_EQ(e, "") << text;
    return m;
  }
  World world;
};

TEST_F(MaterialData, PropertiesAndRenderModeFromData) {
  MaterialPtr m = Read(R"({ "name": "Wall", "color": "#FF000080", "renderMode": "Fade",
                            "emission": [0.1, 0.2, 0.3], "textureOffset": [0.3, 0],
                            "texture": { "pattern": "stripes", "size": 16, "cells": 4 },
                            "floats": { "_Glossiness": 0.25 }, "keywords": ["_CUSTOM"] })");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "Wall");
  // The last two hex digits are alpha: 0x80 is 128, so about 0.502 after dividing by 255.
  EXPECT_NEAR(m->color().a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(m->renderQueue(), 3000);
  EXPECT_TRUE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
  // The data lists only _CUSTOM as a keyword; this one comes from giving an emission colour, and
  // the blend keyword from the Fade mode.
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(m->IsKeywordEnabled("_CUSTOM"));
  EXPECT_FLOAT_EQ(m->GetColor("_EmissionColor").b, 0.3f);
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.3f, 0.f));
  ASSERT_TRUE(m->mainTexture());
  EXPECT_EQ(m->mainTexture()->width(), 16);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
  // An explicit queue refines the mode whatever the key order.
  EXPECT_EQ(Read(R"({ "renderQueue": 3100, "renderMode": "Transparent" })")->renderQueue(), 3100);
}

TEST_F(MaterialData, NamedMaterialsAreSharedByName) {
  MaterialPtr wall = Read(R"({ "name": "MazeWall", "color": [0.5, 0.5, 0.5] })");
  // A bare string refers to a material defined earlier instead of defining one.
  EXPECT_EQ(Read(R"("MazeWall")"), wall);
  EXPECT_EQ(Read(R"({ "name": "MazeWall", "color": [0.5, 0.5, 0.5] })"), wall)
      << "the same definition again is the same material";
  EXPECT_NE(Read(R"({ "color": [0.5, 0.5, 0.5] })"), wall) << "unnamed materials are their own";
  EXPECT_EQ(world.service<MaterialLibrary>().Find("MazeWall"), wall);
}

// The message is a fragment to look for, so the wording around it can change without breaking the
// test.
struct BadCase {
  const char* text;
  const char* message;
};

TEST_F(MaterialData, BadDataSaysWhatIsWrong) {
  // Must come first: the second case redefines this name with another colour, and a repeat with
  // the same colour would be accepted.
  Read(R"({ "name": "Floor", "color": "#FFFFFF" })");
  const BadCase cases[] = {
      {R"("Nowhere")", "no material named \"Nowhere\""},
      {R"({ "name": "Floor", "color": "#000000" })", "defined twice"},
      {R"({ "colour": [1, 0, 0] })", "no setting \"colour\""},
      {R"({ "color": "red" })", "\"color\" is not a colour"},
      {R"({ "color": "#12345G" })", "not a colour"},
      {R"({ "renderMode": "Glass" })", "\"renderMode\" must be"},
      {R"({ "renderQueue": 2.5 })", "renderQueue"},
      {R"({ "texture": { "pattern": "plaid" } })", "pattern"},
      {R"({ "texture": { "size": -4, "pattern": "grid" } })", "\"size\" must be a positive"},
      {R"({ "floats": { "_Cutoff": "half" } })", "\"_Cutoff\" is not a number"},
      {R"(42)", "a material is an object"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    MaterialPtr m = Read(c.text, &error);
    // A failed read must also leave the pointer null, so no half-read material gets out.
    EXPECT_EQ(m, nullptr) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(MaterialData, RenderTargetsMeetByName) {
  TexturePtr fromCamera, fromImage;
  EXPECT_EQ(ReadRenderTextureField(fromCamera,
                                   json::parse(R"({ "name": "Pet", "width": 64, "height": 32 })")),
            "");
  EXPECT_EQ(ReadRenderTextureField(fromImage, json::parse(R"("Pet")")), "");
  ASSERT_TRUE(fromCamera);
  EXPECT_EQ(fromCamera, fromImage);
  EXPECT_TRUE(fromCamera->isRenderTarget);
  EXPECT_EQ(fromCamera->width(), 64) << "a bare name keeps the size given elsewhere";
  TexturePtr bad;
  // A zero width is refused even with a name, and a size without a name is refused because nothing
  // else could refer to the target.
  EXPECT_NE(ReadRenderTextureField(bad, json::parse(R"({ "name": "X", "width": 0 })")), "");
  EXPECT_NE(ReadRenderTextureField(bad, json::parse(R"({ "width": 8 })")), "");
  EXPECT_EQ(bad, nullptr);
}

// The scene loader reaches both readers through the registered fields.
TEST_F(MaterialData, FieldsAreRegisteredForSceneData) {
  const TypeInfo* renderer = TypeRegistry::instance().Find("MeshRenderer");
  ASSERT_TRUE(renderer);
  const FieldInfo* material = renderer->FindField("material");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->type.kind, FieldKind::Custom);
  const TypeInfo* camera = TypeRegistry::instance().Find("Camera");
  ASSERT_TRUE(camera);
  const FieldInfo* target = camera->FindField("targetTexture");
  ASSERT_TRUE(target);
  auto created = camera->create();
  // Follows the generic route: access gives the address of the field inside the new camera, and
  // customRead fills it from JSON, returning an empty string on success.
  ASSERT_EQ(target->type.customRead(target->access(created.get()), json::parse(R"("Shop")")), "");
  // The cast is unchecked; it holds because the object was created from the type registered as
  // Camera.
  EXPECT_EQ(static_cast<Camera&>(*created).targetTexture,
            world.service<RenderTextures>().Find("Shop"));
}

}  // namespace
}  // namespace engine
