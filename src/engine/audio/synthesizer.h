#pragma once
// Renders a recipe into a clip. Deterministic: the same recipe gives the same samples (noise
// comes from a generator seeded by the clip's name).
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine {

// Peaks above 0.95 are scaled down to it, so layered notes never clip in the clip itself.
AudioClip Synthesize(const SoundRecipe& recipe);

}  // namespace engine
