/*
 * Holds delayed completions and runs them from a callback in the world's input phase, against a
 * clock that advances only in Tick. Other threads post under the mutex; a Mailbox adds a guarded
 * pointer that outlives the queue.
 */
#include "engine/services/service_queue.h"

#include <algorithm>

namespace engine {

ServiceQueue::ServiceQueue(World& world) : world_(world) {
  mailbox_->queue_ = this;
  callbackId_ = world_.AddPhaseCallback(FramePhase::Input, kOrder, [this] { Tick(); });
}

ServiceQueue::~ServiceQueue() {
  {
    // A Mailbox post holds this lock until its entry is queued, so destruction waits for it and
    // later posts see null.
    std::lock_guard lock(mailbox_->mutex_);
    mailbox_->queue_ = nullptr;
  }
  world_.RemovePhaseCallback(callbackId_);
}

bool ServiceQueue::Mailbox::Post(double delaySeconds, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (!queue_) return false;
  queue_->Post(delaySeconds, std::move(work));
  return true;
}

void ServiceQueue::Post(double delaySeconds, std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  entries_.push_back({now_ + std::max(delaySeconds, 0.0), nextSequence_++, std::move(work)});
}

int ServiceQueue::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(entries_.size());
}

void ServiceQueue::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

// The due entries leave the queue before any runs, so a completion may post the next step.
void ServiceQueue::Tick() {
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    now_ += world_.time().unscaledDeltaTime;
    // The tolerance absorbs rounding: ten double steps of 0.1 sum to just under 1.0, yet a 1.0
    // delay is due on the tenth.
    auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                        [this](const Entry& e) { return e.due <= now_ + 1e-9; });
    due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(notDue));
    entries_.erase(entries_.begin(), notDue);
  }
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // Runs unlocked, because work that calls Post takes the same mutex.
  for (Entry& entry : due) entry.work();
}

}  // namespace engine
