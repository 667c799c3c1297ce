#pragma once
// Small helpers the screens share: numbers with group separators and bar tweens.
#include <string>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game::Utils {

// 1234567 → "1,234,567"; no decimals.
std::string ToFormatString(long long n);
// Fills from `from` to `to` over `duration` seconds.
void ChangeImageFill(engine::Image& image, float from, float to, float duration);
// Tweens the width to `width`, keeping the height.
void ChangeImageWidth(engine::RectTransform& rect, float width, float duration);

}  // namespace game::Utils
