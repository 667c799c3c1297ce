/*
 * Keeps one text value and colour and writes them to whichever of the two text elements are set.
 * The setters, Show and Hide all go through ForEachText, which skips a missing element.
 */
#include "game/ui/widgets/ui_label.h"

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_COMPONENT(UILabel) {
  t.field("unityText", &UILabel::unityText)
      .field("tmpText", &UILabel::tmpText)
      .method("Show", &UILabel::Show)
      .method("Hide", &UILabel::Hide);
}

template <class Action>
void UILabel::ForEachText(Action action) {
  if (engine::Text* text = unityText.get()) action(*text);
  if (engine::Text* text = tmpText.get()) action(*text);
}

void UILabel::Start() {
  // The starting colour is read from the elements, the rich one first; with neither set, myColor
  // stays as it was.
  if (const engine::Text* rich = tmpText.get()) {
    myColor = rich->color;
  } else if (const engine::Text* plain = unityText.get()) {
    myColor = plain->color;
  }
}

void UILabel::SetText(const std::string& value) {
  myValue = value;
  ForEachText([&](engine::Text& text) { text.text = value; });
}

void UILabel::SetColor(const engine::Color& value) {
  myColor = value;
  ForEachText([&](engine::Text& text) { text.color = value; });
}

void UILabel::Show() {
  ForEachText([](engine::Text& text) { text.SetEnabled(true); });
}

void UILabel::Hide() {
  ForEachText([](engine::Text& text) { text.SetEnabled(false); });
}

}  // namespace game
