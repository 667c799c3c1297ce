/*
 * Turns the argument list into an AppOptions with at most one error text, and prints the help from
 * the same option table. Each argument is looked up in the table, which decides whether a value
 * belongs to it, and then goes to Apply to be checked and stored. Rules about combinations run
 * after the last argument. A new option therefore needs both a table row and a place in Apply.
 * Parsing stops at the first bad argument, leaving the options stored before it in the result.
 */
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace app {
namespace {

// The value field does two jobs: null or not decides whether the parser expects a value, and its
// text is the placeholder shown in the help and in the "needs a value" message.
struct OptionSpec {
  const char* name;
  const char* value;  // null for a switch
  const char* help;
};

// The help lists the options in this order.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, "Run without a window, with fixed 1/60 s frames."},
    {"--frames", "N", "Stop after N frames (headless default: until the game quits)."},
    {"--seed", "N", "Seed the random numbers (0..4294967295) for a repeatable run."},
    {"--data-dir", "DIR", "Keep saved progress in DIR (default: $XDG_DATA_HOME/hideaway)."},
    {"--input", "FILE", "Play the scripted input in FILE, with fixed 1/60 s frames (repeatable)."},
    {"--screenshot", "FILE", "Write the last frame to FILE (window runs)."},
    {"--assets", "DIR", "Read scenes, prefabs and other data from DIR."},
    {"--scene", "FILE", "Start with the scene in FILE instead of build index 0."},
    {"--level", "N", "Start at level N (a number, or \"LEVEL N\")."},
    {"--role", "ROLE", "Play the round as \"hider\" or \"seeker\"."},
    {"--dev", nullptr, "Turn on the development keyboard shortcuts."},
    {"--bonus", nullptr, "Go from the gameplay scene straight into the bonus level, as its offer does."},
    {"--offline", nullptr, "Behave as if no network were reachable."},
    {"--list-notifications", nullptr,
     "Print the pending reminders kept in the saved progress (see --data-dir) and exit."},
    {"--event-log", nullptr,
     "Print the outside-service events logged in the saved progress (see --data-dir) and exit."},
    {"--bot", nullptr, "Let the bot play, through the same input a person uses."},
    {"--levels", "N", "With --bot: end the session after N levels (headless default 1; a window plays on)."},
    {"--summary", "FILE", "With --bot: also write the session's summary to FILE as JSON."},
    {"--record", "FILE", "With --bot: write the session's input to FILE as a script for --input."},
    {"--help", nullptr, "Show this help and exit."},
};

// Matches whole names only, so abbreviations are unknown options. The result points into the
// static table and stays valid for the whole run.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// Succeeds only if the entire text is one number that fits T. "12x" fails because the end is not
// reached, "4294967296" fails for a uint32_t as out of range, and from_chars accepts neither
// leading spaces nor a plus sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Stores one option's value; returns the problem, or empty.
std::string Apply(AppOptions& o, const std::string& name, const std::string& value) {
  auto bad = [&](const std::string& expected) {
    return "bad value \"" + value + "\" for " + name + ": expected " + expected;
  };
  if (name == "--headless") {
    o.headless = true;
  } else if (name == "--dev") {
    o.dev = true;
  } else if (name == "--bonus") {
    o.bonus = true;
  } else if (name == "--offline") {
    o.offline = true;
  } else if (name == "--help") {
    o.help = true;
  } else if (name == "--list-notifications") {
    o.listNotifications = true;
  } else if (name == "--event-log") {
    o.printEventLog = true;
  } else if (name == "--bot") {
    o.bot = true;
  } else if (name == "--levels") {
    // Parsed into a local first, so the option stays unset when the value is refused. Zero and
    // negative numbers do parse as int and are caught by the test against 1.
    int levels = 0;
    if (!ParseNumber(value, levels) || levels < 1) return bad("a whole number of levels from 1");
    o.levels = levels;
  } else if (name == "--frames") {
    int frames = 0;
    if (!ParseNumber(value, frames) || frames < 1) return bad("a whole number of frames from 1");
    o.frames = frames;
  } else if (name == "--seed") {
    uint32_t seed = 0;
    if (!ParseNumber(value, seed)) return bad("a whole number from 0 to 4294967295");
    o.seed = seed;
  } else if (name == "--level") {
    std::string digits = value;
    // "LEVEL 12" becomes "12", while a plain "12" is left alone. The prefix is case-sensitive and
    // includes exactly one space; a second one would stay in the digits and be refused.
    if (digits.rfind("LEVEL ", 0) == 0) digits = digits.substr(6);
    int level = 0;
    if (!ParseNumber(digits, level) || level < 1) return bad("a level number from 1");
    o.level = level;
  } else if (name == "--role") {
    if (value == "hider") {
      o.role = PlayerRole::Hider;
    } else if (value == "seeker") {
      o.role = PlayerRole::Seeker;
    } else {
      return bad("\"hider\" or \"seeker\"");
    }
  } else {
    // Every name without a branch above is treated as a path. A new switch needs its own branch,
    // or its empty value is refused here. Refusing empty paths also lets the rest of the code read
    // an empty string as "not given".
    if (value.empty()) return bad("a path");
    if (name == "--data-dir") o.dataDir = value;
    if (name == "--input") o.inputFile = value;
    if (name == "--screenshot") o.screenshotFile = value;
    if (name == "--assets") o.assetsDir = value;
    if (name == "--scene") o.sceneFile = value;
    if (name == "--summary") o.summaryFile = value;
    if (name == "--record") o.recordFile = value;
  }
  return {};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  std::vector<std::string> seen;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (name == "-h") name = "--help";
    // Splits at the first equals sign, so "--input=a=b" gives the name --input and the value
    // "a=b". This comes before the lookup because the table holds bare names.
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionSpec* option = FindOption(name);
    if (!option) {
      result.error = name.rfind("-", 0) == 0 ? "unknown option \"" + name + "\""
                                              : "unexpected argument \"" + name + "\"";
      return result;
    }
    // Names are compared after -h and the equals form have been normalised, so "-h --help" and
    // "--seed 1 --seed=2" both count as repeats.
    for (const std::string& earlier : seen) {
      if (earlier == name) {
        result.error = name + " is given twice";
        return result;
      }
    }
    seen.push_back(name);
    // "--seed=" already has a value, though an empty one, so the next argument is not consumed.
    // Otherwise the next argument is taken as it stands, even if it begins with dashes, and the
    // index moves past it.
    if (option->value && !value) {
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs a value (" + option->value + ")";
        return result;
      }
      value = arguments[++i];
    } else if (!option->value && value) {
      result.error = name + " takes no value";
      return result;
    }
    result.error = Apply(result.options, name, value.value_or(""));
    if (!result.ok()) return result;
  }
  // Checked after the loop because options may come in any order.
  if (result.options.headless && !result.options.screenshotFile.empty()) {
    result.error = "--screenshot needs a window run: a headless run draws nothing";
  }
  const AppOptions& o = result.options;
  // The message names the first offender in the order --levels, --summary, --record, so giving the
  // last two without --bot reports --summary.
  if (!o.bot && (o.levels || !o.summaryFile.empty() || !o.recordFile.empty())) {
    result.error = std::string(o.levels ? "--levels" : !o.summaryFile.empty() ? "--summary" : "--record") +
                   " belongs to a bot session: add --bot";
  } else if (o.bot && !o.inputFile.empty()) {
    result.error = "--bot and --input both drive the player: give one of them";
  }
  return result;
}

std::string HelpText() {
  std::string text =
      "Usage: hideaway [options]\n"
      "A hide-and-seek game. Without options it opens a window.\n\n"
      "Options:\n";
  auto left = [](const OptionSpec& option) {
    return std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
  };
  // Every description starts in one column, after the widest option, and wraps within the width.
  size_t column = 0;
  // The widest left side is "  --list-notifications" with 22 characters, so descriptions start
  // after 24 and have 72 characters per line.
  for (const OptionSpec& option : kOptions) column = std::max(column, left(option).size() + 2);
  constexpr size_t kWidth = 96;
  for (const OptionSpec& option : kOptions) {
    std::string line = left(option);
    line.resize(column, ' ');
    std::string_view help = option.help;
    while (line.size() + help.size() > kWidth) {
      // The search starts at the number of characters still free, so a space just past the limit
      // counts and the piece before it fills the line exactly. Without a usable space the loop
      // ends and the rest goes out on one long line.
      const size_t cut = help.rfind(' ', kWidth - line.size());
      if (cut == std::string_view::npos || cut == 0) break;
      text += line + std::string(help.substr(0, cut)) + "\n";
      // Drops the space at the break too, so the continuation lines up under the column.
      help.remove_prefix(cut + 1);
      line.assign(column, ' ');
    }
    text += line + std::string(help) + "\n";
  }
  text +=
      "\nExit codes: 0 the run ended normally, 1 the game could not start (for example bad\n"
      "data), 2 a bad command line.\n";
  return text;
}

}  // namespace app
