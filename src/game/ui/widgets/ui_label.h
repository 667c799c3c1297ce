#pragma once
// One text value and colour shown on whichever text elements the label has, so screens write a
// label without caring which kind of text it is drawn with.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Text;
}

namespace game {

class UILabel : public engine::Component {
 public:
  engine::Ref<engine::Text> unityText;  // the plain text element, optional
  engine::Ref<engine::Text> tmpText;    // the rich text element, optional; its colour wins
  std::string myValue;
  engine::Color myColor{1.f, 1.f, 1.f, 1.f};

  const std::string& text() const { return myValue; }
  void SetText(const std::string& value);
  const engine::Color& color() const { return myColor; }
  void SetColor(const engine::Color& value);
  void Show();
  void Hide();

  void Start() override;

 private:
  template <class Action>
  void ForEachText(Action action);
};

}  // namespace game
