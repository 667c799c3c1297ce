/*
 * Reads a level's text into a LevelLayout, or refuses it with a list of problems. LoadLevelLayout
 * reads the file and hands its text to ParseLevelLayout, which runs a one-use Parser: header
 * settings up to the "grid" line, then the maze rows, then checks of the maze as a whole. Problems
 * are collected instead of stopping at the first, but the whole-maze checks run only when
 * everything before them passed, since they count on a rectangular grid of known symbols. The
 * marker table supplies the symbols beyond wall, floor and spawn.
 */
#include "game/levels/level_layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/json_text.h"

namespace game {
namespace {

constexpr int kMinimumSide = 3;
constexpr int kMaximumSide = 64;

// Lookup stops at the first match, so a symbol may stand here only once. Symbols can share a
// group: 's', 'j', 'i', 'p' and 'w' all use "Buff", each with its own object name and prefab. A
// symbol added here is accepted in grids at once, through IsKnownSymbol.
const std::vector<MarkerKind> kMarkerKinds = {
    {'H', "Partners", "Partner", "prefabs/levels/hider.json"},
    {'E', "Enemies3", "Head", "prefabs/levels/seeker.json"},
    {'c', "Coins", "Coin", "prefabs/levels/coin.json"},
    {'k', "Keys", "Key", "prefabs/levels/key.json"},
    {'s', "Buff", "SpeedUp", "prefabs/levels/buff_speed_up.json"},
    {'j', "Buff", "JumpHigher", "prefabs/levels/buff_jump_higher.json"},
    {'i', "Buff", "Invisibility", "prefabs/levels/buff_invisible.json"},
    {'p', "Buff", "PowerUp", "prefabs/levels/buff_power_up.json"},
    {'w', "Buff", "TransparentWall", "prefabs/levels/buff_see_through.json"},
    {'m', "MapSpecialStructure", "Bridge", "prefabs/levels/special_piece.json"},
    {'>', "Slides", "Slide", "prefabs/levels/slide_west_to_east.json"},
    {'<', "Slides", "Slide", "prefabs/levels/slide_east_to_west.json"},
    {'^', "Slides", "Slide", "prefabs/levels/slide_south_to_north.json"},
    {'v', "Slides", "Slide", "prefabs/levels/slide_north_to_south.json"},
    {'=', "SlipperyFloors", "SlipFloor", "prefabs/levels/slippery_floor.json"},
    {'|', "SlipperyFloors", "SlipFloorVertical", "prefabs/levels/slippery_floor_vertical.json"},
    {'~', "Puddles", "Puddle", "prefabs/levels/puddle.json"},
    {'J', "JumpPads", "JumpPad", "prefabs/levels/jump_pad.json"},
    {kTeleporterSymbol, "Teleporters", "TeleBase", "prefabs/levels/teleporter.json"},
    {'x', "CollapsingFloors", "CollapsingFloor", "prefabs/levels/collapsing_floor.json"},
    {'L', "LightZones", "BrightLight", "prefabs/levels/light_zone.json"},
};

// The result is a view into the same characters, empty if the text is all blanks.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The views point into text, which must outlive them. Blank lines at the end are dropped, so a
// trailing newline is not taken for an empty grid row; blank lines elsewhere stay, which keeps
// index + 1 equal to the line number in the file.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The last line needs no newline: for "a\nb" (size 3) start goes 0, 2, 4, and the 4 ends the
  // loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

// The whole text must be the number: "4" passes, while "4x", an empty text and a leading blank or
// plus sign fail. On failure out may still have changed, as "4x" stores the 4 before the end is
// compared.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), out);
  return problem == std::errc() && end == text.data() + text.size();
}

bool IsKnownSymbol(char c) {
  return c == kWallSymbol || c == kFloorSymbol || c == kSpawnSymbol || FindMarkerKind(c);
}

class Parser {
 public:
  Parser(const std::string& file, std::vector<std::string>& problems)
      : file_(file), problems_(problems) {}

  std::optional<LevelLayout> Parse(std::string_view text) {
    layout_.file = file_;
    const std::vector<std::string_view> lines = Lines(text);
    size_t index = 0;
    for (; index < lines.size(); ++index) {
      const std::string_view line = Trim(lines[index]);
      // Blank and "//" lines are skipped in the header only; after "grid" every line counts as a
      // maze row.
      if (line.empty() || line.starts_with("//")) continue;
      if (line == "grid") break;
      ReadHeaderLine(line, static_cast<int>(index) + 1);
    }
    // The loop ran out without meeting a line that is just "grid"; an empty file ends here too.
    if (index == lines.size()) {
      Fail(0, "no \"grid\" line: the maze is missing");
    } else {
      ReadGrid(lines, index + 1);
    }
    if (!seen_.count("name")) Fail(0, "no \"name\" (for example \"name LEVEL 3\")");
    if (!seen_.count("theme")) Fail(0, "no \"theme\" (a number 0 to 5)");
    if (failed_) return std::nullopt;
    CheckContent();
    if (failed_) return std::nullopt;
    return layout_;
  }

 private:
  void Fail(int line, const std::string& problem) {
    failed_ = true;
    problems_.push_back(file_ + (line > 0 ? ": line " + std::to_string(line) : std::string()) +
                        ": " + problem);
  }

  void ReadHeaderLine(std::string_view line, int number) {
    const size_t blank = line.find_first_of(" \t");
    const std::string key(line.substr(0, blank));
    const std::string_view value = blank == std::string_view::npos ? "" : Trim(line.substr(blank));
    // The key is recorded before its value is checked, so a "name" with a bad value is reported
    // for that value and not also as missing. It also limits each component type to one line.
    if (!seen_.emplace(key, number).second) {
      Fail(number, "\"" + engine::Excerpt(key) + "\" is given twice (first on line " +
                       std::to_string(seen_[key]) + ")");
      return;
    }
    if (key == "name") {
      int levelNumber = 0;
      // The prefix is six characters, so "LEVEL 3" leaves "3" to parse. A second blank before the
      // number is refused, as ParseNumber skips none.
      if (!value.starts_with("LEVEL ") || !ParseNumber(value.substr(6), levelNumber) ||
          levelNumber < 1) {
        Fail(number, "name: expected \"LEVEL \" and a number from 1, got \"" + engine::Excerpt(value) + "\"");
      }
      layout_.name = value;
    } else if (key == "theme") {
      if (!ParseNumber(value, layout_.theme) || layout_.theme < 0 || layout_.theme >= kThemeCount) {
        Fail(number, "theme: expected a number 0 to 5, got \"" + engine::Excerpt(value) + "\"");
      }
    } else if (key == "cell" || key == "wallHeight") {
      float& target = key == "cell" ? layout_.cellSize : layout_.wallHeight;
      // Written as a negated range so that "nan", which from_chars accepts, is refused: every
      // comparison with it is false.
      if (!ParseNumber(value, target) || !(target >= 0.5f && target <= 10.f)) {
        Fail(number, key + ": expected a size from 0.5 to 10, got \"" + engine::Excerpt(value) + "\"");
      }
    } else if (key == "seekerSkin") {
      // The name becomes a file path: letters and digits only.
      const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
      });
      if (!plain) Fail(number, "seekerSkin: expected a skin name of letters and digits, got \"" + engine::Excerpt(value) + "\"");
      layout_.seekerSkin = value;
    } else if (key == "fog") {
      if (value != "on" && value != "off") {
        Fail(number, "fog: expected on or off, got \"" + engine::Excerpt(value) + "\"");
      }
      layout_.fog = value == "on";
    } else if (const engine::TypeInfo* type = engine::TypeRegistry::instance().Find(key)) {
      // Any other key may be the name of a registered component type. The fixed settings are
      // compared first, so they win over a type of the same name.
      ReadComponentValues(*type, value, number);
    } else {
      Fail(number, "unknown setting \"" + engine::Excerpt(key) +
                       "\" (known: name, theme, cell, wallHeight, seekerSkin, fog, or a component type)");
    }
  }

  // "Enemy chaseTime 4 isPatroling false": pairs of a field of the type and its value.
  void ReadComponentValues(const engine::TypeInfo& type, std::string_view text, int number) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
      const size_t blank = text.find_first_of(" \t");
      words.push_back(text.substr(0, blank));
      text = blank == std::string_view::npos ? std::string_view() : text.substr(blank);
    }
    // The type name is already cut off, so "chaseTime 4 isPatroling false" gives four words, two
    // pairs. An odd count would make the loop below read past the last word.
    if (words.empty() || words.size() % 2 != 0) {
      Fail(number, type.name + ": expected pairs of a field name and its value");
      return;
    }
    ComponentValues values{type.name, {}};
    for (size_t i = 0; i < words.size(); i += 2) {
      const std::string field(words[i]);
      const engine::FieldInfo* info = type.FindField(field);
      // An unknown field is treated as Custom and so lands in the refusing branch, where info
      // tells the two messages apart.
      const engine::FieldKind kind = info ? info->type.kind : engine::FieldKind::Custom;
      double value = 0.;
      bool read = false;
      if (kind == engine::FieldKind::Bool) {
        read = words[i + 1] == "true" || words[i + 1] == "false";
        value = words[i + 1] == "true" ? 1. : 0.;
      } else if (kind == engine::FieldKind::Float || kind == engine::FieldKind::Double) {
        // Finite, and within a float for a float field: converting more would be undefined.
        const double limit = kind == engine::FieldKind::Float ? double{std::numeric_limits<float>::max()}
                                                              : std::numeric_limits<double>::max();
        // The limit also refuses "inf" and "nan", which parse as numbers but fail this comparison.
        read = ParseNumber(words[i + 1], value) && std::abs(value) <= limit;
      } else if (kind == engine::FieldKind::Int) {
        int whole = 0;
        // Parsed as an int first, so "2.5" and numbers too large for an int are refused. All kinds
        // are then stored as double, true as 1 and false as 0.
        read = ParseNumber(words[i + 1], whole);
        value = whole;
      } else {
        Fail(number, type.name + "." + engine::Excerpt(field) +
                         (info ? ": only numbers and true/false can be set here" : ": no such field"));
        // Goes on to the next pair, so every bad field of the line is reported.
        continue;
      }
      if (!read) {
        Fail(number, type.name + "." + engine::Excerpt(field) + ": \"" + engine::Excerpt(words[i + 1]) +
                         "\" is not a value of the field's kind");
        continue;
      }
      values.fields.emplace_back(field, value);
    }
    layout_.componentValues.push_back(std::move(values));
  }

  void ReadGrid(const std::vector<std::string_view>& lines, size_t first) {
    gridLine_ = static_cast<int>(first) + 1;
    layout_.gridLine = gridLine_;
    for (size_t i = first; i < lines.size(); ++i) {
      const std::string_view row = Trim(lines[i]);
      const int number = static_cast<int>(i) + 1;
      // Refusing blank rows keeps rows and file lines in step, which LineOf relies on.
      if (row.empty()) {
        Fail(number, "empty row inside the grid");
        continue;
      }
      if (!layout_.rows.empty() && row.size() != layout_.rows[0].size()) {
        Fail(number, "row is " + std::to_string(row.size()) + " cells wide, the first row " +
                         std::to_string(layout_.rows[0].size()));
      }
      for (size_t column = 0; column < row.size(); ++column) {
        if (!IsKnownSymbol(row[column])) {
          Fail(number, "column " + std::to_string(column + 1) + ": '" + std::string(1, row[column]) +
                           "' is not in the legend");
        }
      }
      // A faulty row is kept too, so the size check below sees the full height.
      layout_.rows.emplace_back(row);
    }
    const int h = layout_.height();
    const int w = layout_.width();
    if (h < kMinimumSide || w < kMinimumSide || h > kMaximumSide || w > kMaximumSide) {
      Fail(gridLine_, "the grid is " + std::to_string(w) + " x " + std::to_string(h) +
                          " cells; it must be 3 to 64 each way");
    }
  }

  int LineOf(int row) const { return gridLine_ + row; }

  void CheckContent() {
    const int h = layout_.height();
    const int w = layout_.width();
    std::map<char, int> counts;
    int spawnRow = -1, spawnColumn = -1;
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        const char symbol = layout_.at(r, c);
        ++counts[symbol];
        const bool border = r == 0 || c == 0 || r == h - 1 || c == w - 1;
        // Corners and edges must all be wall.
        if (border && symbol != kWallSymbol) {
          Fail(LineOf(r), "column " + std::to_string(c + 1) + ": the outer wall has a gap");
        }
        if (symbol == kSpawnSymbol) {
          spawnRow = r;
          spawnColumn = c;
        }
      }
    }
    // Indexing the map gives 0 for a symbol that never occurred, so a missing spawn point is
    // reported as "found 0".
    if (counts[kSpawnSymbol] != 1) {
      Fail(gridLine_, "expected exactly one spawn point 'S', found " +
                          std::to_string(counts[kSpawnSymbol]));
    }
    if (counts['E'] == 0) Fail(gridLine_, "no seeker 'E': a round needs at least one");
    if (counts['H'] == 0) Fail(gridLine_, "no hider 'H': a round needs at least one");
    if (counts[kTeleporterSymbol] % 2 != 0) {
      Fail(gridLine_, "teleporters 'T' come in pairs, found " +
                          std::to_string(counts[kTeleporterSymbol]));
    }
    // A flood fill needs one definite start, and gaps or wrong counts are already reported.
    if (failed_ || spawnRow < 0) return;
    CheckReachable(spawnRow, spawnColumn);
  }

  // Every open cell can be walked to from the spawn point.
  void CheckReachable(int spawnRow, int spawnColumn) {
    const int h = layout_.height();
    const int w = layout_.width();
    // One flag per cell, row after row: in a maze 10 wide, row 2, column 3 is index 23.
    std::vector<char> reached(static_cast<size_t>(w * h), 0);
    std::vector<std::pair<int, int>> frontier = {{spawnRow, spawnColumn}};
    reached[static_cast<size_t>(spawnRow * w + spawnColumn)] = 1;
    while (!frontier.empty()) {
      const auto [r, c] = frontier.back();
      frontier.pop_back();
      const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& step : steps) {
        const int nr = r + step[0], nc = c + step[1];
        // Only walls block the way; markers count as open floor. Teleporters are not followed, so
        // an area joined to the rest by them alone is reported as unreachable. The bounds are
        // tested before the cell is read.
        if (nr < 0 || nc < 0 || nr >= h || nc >= w || layout_.at(nr, nc) == kWallSymbol) continue;
        char& seen = reached[static_cast<size_t>(nr * w + nc)];
        if (seen) continue;
        // Marked when queued, not when visited, so no cell enters the frontier twice.
        seen = 1;
        frontier.emplace_back(nr, nc);
      }
    }
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        if (layout_.at(r, c) != kWallSymbol && !reached[static_cast<size_t>(r * w + c)]) {
          Fail(LineOf(r), "column " + std::to_string(c + 1) + ": '" +
                              std::string(1, layout_.at(r, c)) +
                              "' cannot be reached from the spawn point");
        }
      }
    }
  }

  // References to the caller's objects, so a Parser must not outlive them. It also keeps its state
  // between calls and therefore serves one Parse only.
  const std::string& file_;
  std::vector<std::string>& problems_;
  LevelLayout layout_;
  std::map<std::string, int> seen_;
  int gridLine_ = 0;
  bool failed_ = false;
};

}  // namespace

const std::vector<MarkerKind>& MarkerKinds() { return kMarkerKinds; }

// Returns null for symbols outside the table, wall, floor and spawn included unless listed there.
// The pointer leads into the constant table, so callers need not free it.
const MarkerKind* FindMarkerKind(char symbol) {
  for (const MarkerKind& kind : kMarkerKinds) {
    if (kind.symbol == symbol) return &kind;
  }
  return nullptr;
}

std::optional<LevelLayout> ParseLevelLayout(std::string_view text, const std::string& file,
                                            std::vector<std::string>& problems) {
  return Parser(file, problems).Parse(text);
}

std::optional<LevelLayout> LoadLevelLayout(const std::string& relativePath,
                                           std::vector<std::string>& problems) {
  // The path is checked before anything is opened; a non-empty answer is the reason for refusal
  // and goes into the problem list.
  if (std::string refused = engine::Assets::CheckRelativePath(relativePath); !refused.empty()) {
    problems.push_back(relativePath + ": " + refused);
    return std::nullopt;
  }
  std::string text, error;
  if (!engine::Assets::ReadFile(engine::Assets::Path(relativePath), text, &error)) {
    problems.push_back(relativePath + ": " + error);
    return std::nullopt;
  }
  return ParseLevelLayout(text, relativePath, problems);
}

}  // namespace game
