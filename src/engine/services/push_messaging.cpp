/*
 * Hands the installation's token to a listener through the current world's ServiceQueue and keeps
 * the message listener in shared static state.
 */
#include "engine/services/push_messaging.h"

#include "engine/core/statics.h"
#include "engine/services/installation_id.h"
#include "engine/services/service_queue.h"

namespace engine {
namespace {

constexpr const char* kTokenKey = "engine.push.token";

struct State {
  bool registrationOnInit = false;
  std::function<void(const std::string&)> message;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

ENGINE_STATICS(PushMessaging);

void PushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
  state().registrationOnInit = enabled;
}

void PushMessaging::OnTokenReceived(std::function<void(const std::string& token)> received) {
  // The flag is read now, not at delivery: registration must be enabled before this call, or the
  // listener is dropped rather than kept for later.
  if (!state().registrationOnInit || !received) return;
  ServiceQueue::Of(World::current()).Post(0.0, [received = std::move(received)] {
    received(InstallationId(kTokenKey, 64));
  });
}

void PushMessaging::OnMessageReceived(std::function<void(const std::string& message)> received) {
  state().message = std::move(received);
}

void PushMessaging::ResetStatics() { state() = {}; }

}  // namespace engine
