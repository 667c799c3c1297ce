#pragma once
// A level as a designer writes it: a short header and a grid of characters, one cell each.
//
//   // comments start with two slashes
//   name LEVEL 3
//   theme 2
//   Enemy suspiciousDistance 8 chaseTime 4
//   grid
//   #########
//   #S..c..E#
//   #########
//
// `seekerSkin SkinHeadGreen` dresses the level's seekers in that skin (the player's seeker takes
// the same one). A header line that starts with a component type sets editor values (numbers, true or false)
// on every object of the level that has that component: the characters' feel per level.
//
// The legend (MarkerKinds) says which object each character stands for. Parsing checks what a
// level must have: a closed outer wall, one spawn point, at least one seeker and one hider,
// teleporters in pairs, and every open cell reachable from the spawn point on foot.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What one grid character places, and under which group of the level object.
struct MarkerKind {
  char symbol;
  const char* group;   // the level child holding these ("Partners", "Coins"...)
  const char* name;    // each object is named this and its number within the group
  const char* prefab;  // instantiated for every cell with the symbol
};

inline constexpr char kWallSymbol = '#';
inline constexpr char kFloorSymbol = '.';
inline constexpr char kSpawnSymbol = 'S';
inline constexpr char kTeleporterSymbol = 'T';
inline constexpr int kThemeCount = 6;  // "THEME 0" .. "THEME 5"

const std::vector<MarkerKind>& MarkerKinds();
const MarkerKind* FindMarkerKind(char symbol);

// One header line of editor values: the component type, then field names and their values.
struct ComponentValues {
  std::string type;
  std::vector<std::pair<std::string, double>> fields;  // bools as 0 and 1
};

struct LevelLayout {
  std::string file;  // where it came from, for messages
  std::string name;  // the level object's name, "LEVEL " and its number
  int theme = 0;
  float cellSize = 2.f;
  float wallHeight = 2.5f;
  std::string seekerSkin;  // the seekers' skin model (prefabs/player/skins/<name>.json); empty keeps the prefab's
  bool fog = false;  // a fog of war over the maze, clearing where the player has been
  std::vector<std::string> rows;  // north first; every row as wide as the first
  int gridLine = 0;                // the file's line number of the first row, for messages
  std::vector<ComponentValues> componentValues;  // in the order of the file

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  char at(int row, int column) const { return rows[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
};

// The layout, or nothing and every problem found (each "file: line N: what is wrong").
std::optional<LevelLayout> ParseLevelLayout(std::string_view text, const std::string& file,
                                            std::vector<std::string>& problems);
// Reads and parses a level file relative to the asset root.
std::optional<LevelLayout> LoadLevelLayout(const std::string& relativePath,
                                           std::vector<std::string>& problems);

}  // namespace game
