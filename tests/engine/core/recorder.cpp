/*
 * Turns engine callbacks into lines of text in one list shared by the whole process, from which
 * tests read back what ran and in which order. Callbacks from Awake to OnDestroy write their line
 * first and then run the matching hook if a test set one, so anything a hook sets off is journaled
 * after its cause. The registrations at the end expose the fields and let Ping, Pong and Echo be
 * called by name.
 */
#include "recorder.h"

#include "engine/core/type_registry.h"

namespace coretest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> entries;
  return entries;
}

std::vector<std::string> TakeJournal() {
  std::vector<std::string> taken;
  // Swapping with an empty list hands over the entries and clears the journal in one step.
  taken.swap(Journal());
  return taken;
}

void Recorder::Note(const std::string& what) {
  Journal().push_back(name() + "." + what);
}

void Recorder::Awake() {
  Note("Awake");
  if (onAwake) onAwake(*this);
}
void Recorder::OnEnable() {
  Note("OnEnable");
  if (onEnable) onEnable(*this);
}
void Recorder::Start() {
  Note("Start");
  if (onStart) onStart(*this);
}
void Recorder::Update() {
  ++updates;
  Note("Update");
  if (onUpdate) onUpdate(*this);
}
void Recorder::LateUpdate() {
  Note("LateUpdate");
  if (onLateUpdate) onLateUpdate(*this);
}
void Recorder::OnDisable() {
  Note("OnDisable");
  if (onDisable) onDisable(*this);
}
void Recorder::OnDestroy() {
  Note("OnDestroy");
  if (onDestroy) onDestroy(*this);
}
void Recorder::OnApplicationPause(bool paused) {
  Note(paused ? "Pause" : "Resume");
}
void Recorder::OnApplicationFocus(bool focused) {
  Note(focused ? "Focus" : "Blur");
}
void Recorder::OnApplicationQuit() {
  Note("Quit");
}

void Recorder::Ping() {
  Note("Ping");
}
void Recorder::Pong() {
  Note("Pong");
}
void Recorder::Echo(std::string text) {
  Note("Echo " + text);
}

// Never returns, so it runs until the scheduler drops it. Both parameters are taken by value
// because the coroutine outlives the call that made it.
engine::Routine Recorder::Repeat(std::function<engine::Wait()> wait, std::string tag) {
  for (;;) {
    co_await wait();
    Note(tag);
  }
}

ENGINE_STRUCT(RecorderSettings) {
  s.field("level", &RecorderSettings::level).field("object", &RecorderSettings::object);
}

ENGINE_COMPONENT(Recorder) {
  t.field("value", &Recorder::value)
      .field("label", &Recorder::label)
      .field("target", &Recorder::target)
      .field("peer", &Recorder::peer)
      .field("transforms", &Recorder::transforms)
      .field("settings", &Recorder::settings)
      .field("onPing", &Recorder::onPing)
      .method("Ping", &Recorder::Ping)
      .method("Pong", &Recorder::Pong)
      .method("Echo", &Recorder::Echo);
}

ENGINE_COMPONENT(Quiet) {}

}  // namespace coretest
