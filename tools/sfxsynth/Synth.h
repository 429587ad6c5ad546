// Renders a recipe into mono samples, normalised to the recipe's peak.
#pragma once

#include "AudioFile.h"
#include "Recipe.h"

namespace sfx {

constexpr int kSampleRate = 44100;

// Throws TRecipeError when the recipe renders silence.
audio::TAudioBuffer Render(const TRecipe& recipe);

}  // namespace sfx
