#include "engine/scene/json_text.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Deeper documents are refused: the deepest object tree a scene may hold (200 objects) needs
// 400 levels, and a hostile document nested a million deep would otherwise exhaust the stack of
// whatever walks it later.
constexpr size_t kMaxDepth = 1024;

struct TooDeep {
  std::string pointer;
};


// Tracks where the parser is (as a JSON pointer) and the keys seen in each open object.
class DuplicateKeyCheck {
 public:
  bool OnEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (frames_.size() >= kMaxDepth) throw TooDeep{Pointer()};
        frames_.push_back({event == Event::array_start, 0, {}, {}});
        break;
      case Event::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second && error_.empty()) {
          error_ = Pointer() + ": duplicate key \"" + Excerpt(frame.key) + "\"";
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        ElementDone();
        break;
      case Event::value:
        ElementDone();
        break;
    }
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array;
    int index;
    std::string key;
    std::set<std::string> keys;
  };

  void ElementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  // The pointer of the innermost open object or array.
  std::string Pointer() const {
    std::string pointer;
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      pointer += "/" + (frames_[i].array ? std::to_string(frames_[i].index) : frames_[i].key);
    }
    return pointer.empty() ? "/" : Excerpt(pointer);
  }

  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

std::string Excerpt(std::string_view text) {
  constexpr size_t kMaxQuoted = 120;
  return text.size() <= kMaxQuoted ? std::string(text) : std::string(text.substr(0, kMaxQuoted)) + "...";
}

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string* error) {
  DuplicateKeyCheck check;
  try {
    out = nlohmann::json::parse(
        text, [&check](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          return check.OnEvent(event, parsed);
        });
  } catch (const nlohmann::json::exception& e) {
    // A syntax error: "[json.exception.parse_error.101] parse error at line 2, column 5: ...";
    // a number beyond a double: "[json.exception.out_of_range.406] number overflow ...".
    if (error) {
      std::string message = e.what();
      const size_t at = message.find(" at line ");
      const size_t tag = message.find("] ");
      *error = at != std::string::npos    ? message.substr(at + 4)
               : tag != std::string::npos ? message.substr(tag + 2)
                                          : message;
      // "...; last read: '<what the lexer read>'" quotes the input: a bounded part of it.
      constexpr std::string_view kLastRead = "last read: '";
      if (const size_t read = error->find(kLastRead); read != std::string::npos) {
        const size_t quoted = read + kLastRead.size();
        const size_t end = error->rfind('\'');
        if (end != std::string::npos && end >= quoted) {
          *error = error->substr(0, quoted) + Excerpt(std::string_view(*error).substr(quoted, end - quoted)) +
                   error->substr(end);
        }
      }
    }
    return false;
  } catch (const TooDeep& deep) {
    if (error) {
      *error = deep.pointer + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    return false;
  }
  if (!check.error().empty()) {
    if (error) *error = check.error();
    return false;
  }
  return true;
}

}  // namespace engine
