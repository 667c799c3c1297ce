#pragma once
// A tap on an in-round power-up offer: the button sound, the game paused, and the grant, free
// on first use (or with advertisements off), otherwise after a rewarded advertisement watched
// to the end. The game stays paused only while the advertisement is on screen: when none could
// be shown, or it was closed without its reward, the game resumes and the offer stays as it was.
// The grant itself resumes the game.
#include <functional>
#include <memory>
#include <string>

namespace game {

class OfferRequest {
 public:
  // `usedBefore`: the offer's stored first-use flag is 1. A tap while a request is open is
  // ignored.
  void Tap(bool usedBefore, const std::string& placement, std::function<void()> grant);
  // Each frame (it runs while paused): resumes when the request is open and no advertisement
  // is on screen any more.
  void Update();
  bool waiting() const { return state_->waiting; }

 private:
  struct State {
    bool waiting = false;
    std::function<void()> grant;
  };
  static void Resume();
  void GiveUp();
  // Shared with the advertisement's callback, which may outlive the button.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
