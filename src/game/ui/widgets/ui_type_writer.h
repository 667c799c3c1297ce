#pragma once
// Reveals a text word by word over a set time; the whole text shows at the end, or at once when
// the reveal is cut short.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class UILabel;

class UITypeWriter : public engine::Component {
 public:
  bool AutoStart = false;
  std::string Content;
  float Duration = 1.f;  // seconds for the whole reveal
  bool IsFinished = true;
  engine::Ref<UILabel> Label;
  std::vector<std::string> Words;
  int wordIndex = 0;
  std::string curStr;

  void Init(const std::string& content, float duration);
  void StartEffect();
  void FinishEffect();
  void AddCharacter();

  void Start() override;

 private:
  void Show(const std::string& text);
};

}  // namespace game
