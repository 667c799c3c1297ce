/*
 * Turns the text of an input script into a list of timed events and passes it to a world.
 * LoadScriptFile reads the file, ParseInputScript walks its lines and checks the frame numbers,
 * and a LineParser per line appends the events. Problems travel up as text, with empty meaning
 * success, and gain the source name and line number on the way. A script loaded before there is a
 * world waits in a process-wide slot until TakePendingInputScript collects it.
 */
#include "engine/input/input_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_axes.h"

namespace engine {
namespace {

// Holds at most one script; empty means none is waiting.
std::optional<InputScript>& pendingScript() {
  static std::optional<InputScript> script;
  return script;
}

// Fingers a script may use: far more than any hand has, small enough for any arithmetic.
constexpr int kMaxFinger = 100;
// Messages quote at most this much of a word, so a hostile script cannot make one huge.
constexpr size_t kMaxQuoted = 120;

// Marks a cut with dots inside the closing quote, so a word of 121 characters shows its first 120
// and then "...".
std::string Quoted(std::string_view word) {
  return "\"" + std::string(word.substr(0, kMaxQuoted)) + (word.size() > kMaxQuoted ? "...\"" : "\"");
}

// The words are views into the caller's text, so they are valid only as long as it is. A '#' ends
// the line even in the middle of a word: "5 key press A#B" gives the four words 5, key, press and
// A.
std::vector<std::string_view> SplitWords(std::string_view line) {
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Parses one line's words after the frame number; on failure `problem` says why.
class LineParser {
 public:
  // Keeps references to the words and the output list, so both must outlive the parser. Parse
  // reads the second word unchecked; the caller makes sure there are at least two.
  LineParser(const std::vector<std::string_view>& words, int frame,
             std::vector<ScriptedEvent>& out)
      : words_(words), frame_(frame), out_(out) {}

  std::string Parse() {
    const std::string_view command = words_[1];
    if (command == "key") return Key();
    if (command == "pointer") return Pointer();
    if (command == "click") return Click();
    if (command == "touch") return TouchLine();
    if (command == "axis") return Axis();
    if (command == "stick") return Stick();
    return "unknown command " + Quoted(command) +
           " (expected key, pointer, click, touch, axis or stick)";
  }

 private:
  // The expected count includes the frame number, which the usage text leaves out because it is
  // added here: "10 click 5 7" has 4 words.
  std::string Arity(size_t expected, std::string_view usage) const {
    if (words_.size() == expected) return {};
    return (words_.size() < expected ? "too few words: " : "too many words: ") +
           std::string("expected \"<frame> ") + std::string(usage) + "\"";
  }

  // The whole word must be consumed, so "1.5x" fails although it starts with a number. The finite
  // check is needed because from_chars accepts "inf" and "nan".
  std::string Number(size_t index, float& value) const {
    const std::string_view word = words_[index];
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      return "expected a number, got " + Quoted(word);
    }
    return {};
  }

  // Reads two neighbouring words without a bounds check, so callers settle the word count first.
  std::string Position(size_t index, Vector2& position) const {
    if (std::string e = Number(index, position.x); !e.empty()) return e;
    return Number(index + 1, position.y);
  }

  // Both ends are allowed: -1 and 1 pass, 1.01 does not.
  std::string UnitValue(size_t index, float& value) const {
    if (std::string e = Number(index, value); !e.empty()) return e;
    if (value < -1.f || value > 1.f) return "value " + Quoted(words_[index]) + " is outside [-1, 1]";
    return {};
  }

  void Emit(InputEvent event) { out_.push_back({frame_, std::move(event)}); }

  std::string Key() {
    if (std::string e = Arity(4, "key down|up|press <Key>"); !e.empty()) return e;
    const std::string_view action = words_[2];
    const bool press = action == "press";
    if (!press && action != "down" && action != "up") {
      return "key needs down, up or press, got " + Quoted(action);
    }
    std::optional<KeyCode> key = KeyFromName(words_[3]);
    if (!key) {
      return "unknown key " + Quoted(words_[3]) + " (keys are named like A, Alpha1, Space, UpArrow)";
    }
    // A press releases in the next frame, like a click.
    if (press || action == "down") Emit(KeyEvent{*key, true});
    // For a press, both events carry this line's frame number, so the down has to be stored before
    // the up.
    if (press || action == "up") Emit(KeyEvent{*key, false});
    return {};
  }

  std::string Pointer() {
    // With under three words there is no action to look at; the count check is then certain to
    // fail and supplies the message.
    if (words_.size() < 3) return Arity(5, "pointer down|up|move <x> <y> [left|right|middle]");
    const std::string_view action = words_[2];
    const bool move = action == "move";
    if (!move && action != "down" && action != "up") {
      return "pointer needs down, up or move, got " + Quoted(action);
    }
    // Six words are frame, pointer, action, x, y and button. A move with six is not let through
    // here, so the check for five rejects it as too long.
    const bool hasButton = !move && words_.size() == 6;
    if (!hasButton) {
      if (std::string e = Arity(5, move ? "pointer move <x> <y>"
                                        : "pointer down|up <x> <y> [left|right|middle]");
          !e.empty()) {
        return e;
      }
    }
    Vector2 position;
    if (std::string e = Position(3, position); !e.empty()) return e;
    if (move) {
      Emit(MouseMoveEvent{position});
      return {};
    }
    // Without a button word, down and up mean the left button.
    int button = 0;
    if (hasButton) {
      const std::string_view name = words_[5];
      if (name == "left") button = 0;
      else if (name == "right") button = 1;
      else if (name == "middle") button = 2;
      else return "unknown mouse button " + Quoted(name) + " (left, right or middle)";
    }
    Emit(MouseButtonEvent{button, action == "down", position});
    return {};
  }

  std::string Click() {
    if (std::string e = Arity(4, "click <x> <y>"); !e.empty()) return e;
    Vector2 position;
    if (std::string e = Position(2, position); !e.empty()) return e;
    // The release lands in the next frame: a press and its release never share one.
    Emit(MouseButtonEvent{0, true, position});
    Emit(MouseButtonEvent{0, false, position});
    return {};
  }

  std::string TouchLine() {
    if (std::string e = Arity(6, "touch down|move|up <finger> <x> <y>"); !e.empty()) return e;
    const std::string_view action = words_[2];
    // Needs no initial value: each branch below either sets it or returns.
    TouchPhase phase;
    if (action == "down") phase = TouchPhase::Began;
    else if (action == "move") phase = TouchPhase::Moved;
    else if (action == "up") phase = TouchPhase::Ended;
    else return "touch needs down, move or up, got " + Quoted(action);
    int finger = 0;
    const std::string_view word = words_[3];
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), finger);
    // "2.5" fails because parsing stops at the dot, and a number too large for an int fails
    // through ec.
    if (ec != std::errc() || end != word.data() + word.size() || finger < 1 || finger > kMaxFinger) {
      return "finger must be a whole number from 1 to " + std::to_string(kMaxFinger) +
             " (0 is the mouse), got " + Quoted(word);
    }
    Vector2 position;
    if (std::string e = Position(4, position); !e.empty()) return e;
    Emit(TouchEvent{finger, phase, position});
    return {};
  }

  std::string Axis() {
    if (std::string e = Arity(4, "axis <Name> <value>"); !e.empty()) return e;
    // The name is checked before the value, so a line with both wrong reports the name, along with
    // the valid ones.
    if (!FindVirtualAxis(words_[2])) {
      std::string known;
      for (const VirtualAxis& a : kVirtualAxes) known += (known.empty() ? "" : ", ") + std::string(a.name);
      return "no virtual axis named " + Quoted(words_[2]) + " (" + known + ")";
    }
    float value = 0.f;
    if (std::string e = UnitValue(3, value); !e.empty()) return e;
    // The event takes its own copy of the name, since the word is only a view into script text
    // that may be gone when the event is applied.
    Emit(AxisEvent{std::string(words_[2]), value});
    return {};
  }

  std::string Stick() {
    if (std::string e = Arity(5, "stick left|right <x> <y>"); !e.empty()) return e;
    const std::string_view side = words_[2];
    if (side != "left" && side != "right") return "stick needs left or right, got " + Quoted(side);
    Vector2 value;
    if (std::string e = UnitValue(3, value.x); !e.empty()) return e;
    if (std::string e = UnitValue(4, value.y); !e.empty()) return e;
    const bool left = side == "left";
    // One line becomes two events in the same frame, x before y, and only after both values have
    // passed.
    Emit(GamepadAxisEvent{left ? GamepadAxis::LeftX : GamepadAxis::RightX, value.x});
    Emit(GamepadAxisEvent{left ? GamepadAxis::LeftY : GamepadAxis::RightY, value.y});
    return {};
  }

  const std::vector<std::string_view>& words_;
  int frame_;
  std::vector<ScriptedEvent>& out_;
};

}  // namespace

// Empties the slot while taking from it, so a waiting script goes to one taker only.
std::optional<InputScript> TakePendingInputScript() { return std::exchange(pendingScript(), {}); }

// Events collect in a local script that is moved out only at the end, so a failure leaves the
// caller's script untouched. Text with nothing but blanks and comments succeeds with no events.
bool ParseInputScript(std::string_view text, std::string_view source, InputScript& script,
                      std::string& error) {
  InputScript parsed;
  int lineNumber = 0;
  int lastFrame = 1;
  size_t start = 0;
  // The "<=" gives the text after the last newline its turn, even when it is empty. For "a\nb"
  // (size 3) start goes 0, 2, 4 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> words = SplitWords(line);
    // Blank and comment lines are skipped but already counted, so the line numbers in errors match
    // the file.
    if (words.empty()) continue;
    auto fail = [&](const std::string& problem) {
      error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + problem;
      return false;
    };
    int frame = 0;
    auto [numberEnd, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
    if (ec != std::errc() || numberEnd != words[0].data() + words[0].size()) {
      return fail("expected a frame number first, got " + Quoted(words[0]));
    }
    if (frame < 1) return fail("frame " + std::to_string(frame) + ": frames count from 1");
    // Equal frames are fine: 5, 5, 9 passes, while 5, 4 fails. This keeps the event list sorted
    // without a sort.
    if (frame < lastFrame) {
      return fail("frame " + std::to_string(frame) + " comes after frame " +
                  std::to_string(lastFrame) + ": lines must be in frame order");
    }
    lastFrame = frame;
    if (words.size() < 2) return fail("nothing to do at frame " + std::to_string(frame));
    if (std::string problem = LineParser(words, frame, parsed.events).Parse(); !problem.empty()) {
      return fail(problem);
    }
  }
  script = std::move(parsed);
  return true;
}

bool LoadScriptFile(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the input script";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = path + ": cannot read the input script";
    return false;
  }
  InputScript script;
  if (!ParseInputScript(text.str(), path, script, error)) return false;
  if (World::exists()) {
    World::current().service<InputSystem>().SetScript(std::move(script));
  } else {
    // A second script loaded before a world exists replaces the first.
    pendingScript() = std::move(script);
  }
  return true;
}

}  // namespace engine
