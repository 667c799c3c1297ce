/*
 * Formats whole numbers with comma separators and starts tweens for an image's fill and a
 * rectangle's width.
 */
#include "game/ui/widgets/ui_utils.h"

#include <cstdlib>

#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace game::Utils {

std::string ToFormatString(long long n) {
  // The magnitude as unsigned, so the most negative value has one too.
  unsigned long long magnitude = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: for 1234567 that is before
    // index 1 (six left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return n < 0 ? "-" + grouped : grouped;
}

void ChangeImageFill(engine::Image& image, float from, float to, float duration) {
  // The tween is given only its end value, so the start is set first.
  image.fillAmount = from;
  engine::DOFillAmount(image, to, duration);
}

void ChangeImageWidth(engine::RectTransform& rect, float width, float duration) {
  engine::DOWidth(rect, width, duration);
}

}  // namespace game::Utils
