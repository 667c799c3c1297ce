#pragma once
// Development test scripts for the pet models (live only with --dev): keys V, M, I and T drive
// the model's animator the way each kind of pet expects, by cross-fades, plays or triggers fired
// from a given state. Each script is a table of key actions over one shared player.
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/key_code.h"

namespace engine {
class Animator;
}

namespace game {

struct PetKeyAction {
  enum class Kind {
    CrossFade,     // cross-fade to `state`
    Play,          // switch to `state` at once
    TriggerIf,     // fire `trigger` when the current state is `state`
    CrossFadeIf,   // cross-fade to `trigger` (a state) when the current state is `state`
    LogState,      // log `state` or `trigger`, whichever is current
  };
  engine::KeyCode key;
  Kind kind;
  std::string_view state;
  std::string_view trigger = {};
};

// Where a script finds its animator.
enum class PetAnimatorPlace { Own, FirstChild, ClassWide };

class PetKeyScript : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  engine::Animator* animator() const;

 protected:
  virtual std::span<const PetKeyAction> Actions() const = 0;
  virtual PetAnimatorPlace Place() const = 0;

 private:
  engine::Ref<engine::Animator> anim_;
};

// The follower's animator, which the game itself never sets on this script.
class PetAnimation : public PetKeyScript {
 public:
  inline static engine::Ref<engine::Animator> anim;
  static void ResetStatics();

 protected:
  std::span<const PetKeyAction> Actions() const override;
  PetAnimatorPlace Place() const override { return PetAnimatorPlace::ClassWide; }
};

// A script whose animator is found at `place`; each kind below only gives its key table.
template <PetAnimatorPlace place>
class PetKeyScriptAt : public PetKeyScript {
 protected:
  PetAnimatorPlace Place() const override { return place; }
};

class BeeAnimation : public PetKeyScriptAt<PetAnimatorPlace::FirstChild> {
  std::span<const PetKeyAction> Actions() const override;
};
class CatAnimation : public PetKeyScriptAt<PetAnimatorPlace::FirstChild> {
  std::span<const PetKeyAction> Actions() const override;
};
class FoxAnimation : public PetKeyScriptAt<PetAnimatorPlace::Own> {
  std::span<const PetKeyAction> Actions() const override;
};
class WolfAnimation : public PetKeyScriptAt<PetAnimatorPlace::Own> {
  std::span<const PetKeyAction> Actions() const override;
};
// A floating puff that drifts after the player.
class PuffballAnimation : public PetKeyScriptAt<PetAnimatorPlace::Own> {
  std::span<const PetKeyAction> Actions() const override;
};
class GreenSlimeAnimation : public PetKeyScriptAt<PetAnimatorPlace::FirstChild> {
  std::span<const PetKeyAction> Actions() const override;
};
class RedSlimeAnimation : public PetKeyScriptAt<PetAnimatorPlace::FirstChild> {
  std::span<const PetKeyAction> Actions() const override;
};

// A little round robot; it starts moving when shown.
class BeanbotAnimation : public PetKeyScriptAt<PetAnimatorPlace::FirstChild> {
 public:
  void OnEnable() override;

 private:
  std::span<const PetKeyAction> Actions() const override;
};

}  // namespace game
