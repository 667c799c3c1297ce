/*
 * Reveals Content in a label one word per timer step. StartEffect splits the text and starts the
 * repeating AddCharacter call, which extends curStr until the last word is reached; FinishEffect
 * then shows Content itself and stops the timer. FinishEffect can also be called early to end the
 * reveal.
 */
#include "game/ui/widgets/ui_type_writer.h"

#include "engine/core/type_registry.h"
#include "game/ui/widgets/ui_label.h"

namespace game {
namespace {

std::vector<std::string> SplitAtSpaces(const std::string& text) {
  // Starting with one empty word means the list is never empty, even for an empty text, so
  // StartEffect can divide by its size. Two spaces in a row give an empty word between them.
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == ' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  return words;
}

}  // namespace

ENGINE_COMPONENT(UITypeWriter) {
  t.field("AutoStart", &UITypeWriter::AutoStart)
      .field("Content", &UITypeWriter::Content)
      .field("Duration", &UITypeWriter::Duration)
      .field("Label", &UITypeWriter::Label)
      .method("StartEffect", &UITypeWriter::StartEffect)
      .method("FinishEffect", &UITypeWriter::FinishEffect)
      .method("AddCharacter", &UITypeWriter::AddCharacter);
}

void UITypeWriter::Start() {
  if (AutoStart) StartEffect();
}

void UITypeWriter::Init(const std::string& content, float duration) {
  Content = content;
  Duration = duration;
}

void UITypeWriter::StartEffect() {
  if (Duration <= 0.f) {
    FinishEffect();
    return;
  }
  Words = SplitAtSpaces(Content);
  IsFinished = false;
  wordIndex = 0;
  curStr.clear();
  // Four words with a Duration of 3 give 3 / (4 * 1.5) = 0.5 seconds per step.
  const float interval = Duration / (static_cast<float>(Words.size()) * 1.5f);
  // The timer has to be set before the first direct call: a text of one word finishes in that
  // call, and its cancel must find the timer.
  InvokeRepeating("AddCharacter", interval, interval);
  AddCharacter();
}

void UITypeWriter::AddCharacter() {
  // The last word is never added on its own: reaching it shows the whole text.
  if (wordIndex >= static_cast<int>(Words.size()) - 1) {
    FinishEffect();
    return;
  }
  curStr += " " + Words[static_cast<size_t>(wordIndex)];
  ++wordIndex;
  Show(curStr);
}

void UITypeWriter::FinishEffect() {
  IsFinished = true;
  Show(Content);
  wordIndex = 0;
  curStr.clear();
  CancelInvoke("AddCharacter");
}

void UITypeWriter::Show(const std::string& text) {
  if (UILabel* label = Label.get()) label->SetText(text);
}

}  // namespace game
