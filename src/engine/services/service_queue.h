#pragma once
// How the outside services' stand-ins answer later, as their SDKs do: a completion is posted
// with a delay and runs on the game thread, in the world's frame, once that much unscaled time
// has passed. Headless runs step a fixed frame time, so the same run answers in the same frame
// every time. Post may be called from any thread (a worker's completion hops back here).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class ServiceQueue : public Service {
 public:
  static constexpr int kOrder = -50;  // in the input phase: answers are in before Update reads them
  static ServiceQueue& Of(World& world) { return world.service<ServiceQueue>(); }

  explicit ServiceQueue(World& world);
  ~ServiceQueue() override;

  // Runs `work` in the first frame at least `delaySeconds` of unscaled time after now; zero
  // means the next frame. Completions due in the same frame run in the order they were posted.
  void Post(double delaySeconds, std::function<void()> work);
  // Waiting completions (for tests and the quit check).
  int pending() const;
  // Drops everything waiting (a world that ends answers nothing).
  void Clear();

  // For a worker that may outlive the world: posts while the queue lives, drops afterwards.
  class Mailbox {
   public:
    // False when the queue is gone.
    bool Post(double delaySeconds, std::function<void()> work);

   private:
    friend class ServiceQueue;
    std::mutex mutex_;
    ServiceQueue* queue_ = nullptr;
  };
  std::shared_ptr<Mailbox> mailbox() const { return mailbox_; }

 private:
  struct Entry {
    double due;
    long sequence;
    std::function<void()> work;
  };
  void Tick();

  World& world_;
  int callbackId_ = 0;
  double now_ = 0.0;  // unscaled seconds this queue has seen
  long nextSequence_ = 0;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
};

}  // namespace engine
