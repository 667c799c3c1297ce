/*
 * Forwards static calls to one process-wide PreferenceStore, guarded by one mutex. Reads, writes
 * and Save go through WithStore, which takes the lock, makes sure a store exists and runs the
 * given function on it. Open, OpenInMemory and Close swap or drop the store under the same lock.
 */
#include "engine/prefs/player_prefs.h"

#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

// Everything runs on the main thread, except that a worker (the outside services' start-up)
// may read a value: one lock keeps the connection to one user at a time.
struct Shared {
  std::mutex mutex;
  std::unique_ptr<PreferenceStore> store;
};

Shared& shared() {
  // Built on first use, which the language makes thread-safe. Its destruction at exit also
  // destroys the store, which commits unsaved changes.
  static Shared instance;
  return instance;
}

// The open store, or a new in-memory one for a caller that never opened it.
PreferenceStore& Store(Shared& s) {
  // The caller must hold the mutex, since this may create the store.
  if (!s.store) {
    log::Warning(
        "PlayerPrefs used before PlayerPrefs::Open: values are kept in memory and not saved");
    s.store = PreferenceStore::OpenInMemory();
  }
  return *s.store;
}

// The plain auto return type hands results back by value, so no reference into the store outlives
// the lock. The mutex is not recursive: fn must not call PlayerPrefs again.
template <class Fn>
auto WithStore(Fn&& fn) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  return fn(Store(s));
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& directory) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  // It must be gone before the next line: with the same directory, its open transaction would
  // still hold the file's write lock while the new connection sets itself up.
  s.store.reset();  // saves the previous one
  s.store = PreferenceStore::Open(directory);
  return !s.store->degraded();
}

void PlayerPrefs::OpenInMemory() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.store.reset();
  s.store = PreferenceStore::OpenInMemory();
}

void PlayerPrefs::Close() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.store.reset();
}

std::filesystem::path PlayerPrefs::file() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  // Bypasses WithStore, so that merely asking for the path does not create an in-memory store.
  return s.store ? s.store->file() : std::filesystem::path();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return WithStore([&](PreferenceStore& p) { return p.GetInt(key, defaultValue); });
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return WithStore([&](PreferenceStore& p) { return p.GetFloat(key, defaultValue); });
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return WithStore([&](PreferenceStore& p) { return p.GetString(key, defaultValue); });
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](PreferenceStore& p) { p.SetInt(key, value); });
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  WithStore([&](PreferenceStore& p) { p.SetFloat(key, value); });
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  WithStore([&](PreferenceStore& p) { p.SetString(key, value); });
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return WithStore([&](PreferenceStore& p) { return p.HasKey(key); });
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  WithStore([&](PreferenceStore& p) { p.DeleteKey(key); });
}
void PlayerPrefs::DeleteAll() {
  WithStore([](PreferenceStore& p) { p.DeleteAll(); });
}
bool PlayerPrefs::Save() {
  return WithStore([](PreferenceStore& p) { return p.Save(); });
}

}  // namespace engine
