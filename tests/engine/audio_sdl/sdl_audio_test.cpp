#include "engine/audio_sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// SDL's dummy driver consumes audio without a sound card, so this runs on any machine.
TEST(SdlAudio, OpensADeviceThatTakesOverFromTheSilentOne) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::World world;
  auto& audio = engine::AudioSystem::Of(world);
  auto library = std::make_shared<engine::ClipLibrary>();
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "beep";
  clip->samples.assign(2205, 0.1f);
  library->Add(clip);
  audio.SetClips(library);
  auto& source = world.CreateGameObject("Speaker").AddComponent<engine::AudioSource>();
  source.clip = "beep";
  source.Play();

  ASSERT_TRUE(engine::OpenSdlAudio(world));
  EXPECT_EQ(audio.silentDevice(), nullptr);
  EXPECT_TRUE(source.isPlaying());
  for (int i = 0; i < 10; ++i) world.Step(1.f / 60.f);
  EXPECT_FALSE(source.isPlaying());  // a tenth of a second, on the game's clock
  source.Play();
}  // the world closes the device with a voice still playing

}  // namespace
