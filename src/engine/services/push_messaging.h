#pragma once
// The push-messaging service's local stand-in: a registration token for this installation,
// handed to the token listener in the next frame once registration on start-up is allowed.
// No messages ever arrive on the desktop.
#include <functional>
#include <string>

namespace engine {

class PushMessaging {
 public:
  static void SetTokenRegistrationOnInitEnabled(bool enabled);
  // `received` gets the token in the current world's next frame (when registration is on).
  static void OnTokenReceived(std::function<void(const std::string& token)> received);
  static void OnMessageReceived(std::function<void(const std::string& message)> received);
  static void ResetStatics();
};

}  // namespace engine
