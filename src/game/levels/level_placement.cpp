/*
 * Checks a parsed level grid for badly placed characters, teleporters and slides, and returns the
 * problems as text. Run makes one pass to find the spawn point and the teleporters, then three
 * checks append to a shared problem list. The checks dereference the spawn point, so they run only
 * once it is known. Walkability treats the grid as a graph with one-way edges: CanStep decides
 * each edge, and Walk floods from the spawn point once along the edges and once against them.
 */
#include "game/levels/level_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace game {
namespace {

// Zero-based grid position, row 0 being the northernmost. Report converts it to the file's line
// and column.
struct Cell {
  int row = 0;
  int column = 0;
  bool operator==(const Cell&) const = default;
};

struct Step {
  int rows;
  int columns;
  bool operator==(const Step&) const = default;
  Step back() const { return {-rows, -columns}; }
};

// North, south, west, east. The order does not affect the results: the corridor goes on only when
// a single way is left, and the flood fill reaches the same set in any order.
constexpr std::array<Step, 4> kSteps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

bool IsCharacter(char symbol) { return symbol == 'H' || symbol == 'E'; }

// Where a slide carries whoever stands on it.
std::optional<Step> SlidePush(char symbol) {
  // Rows grow southwards, so '^' is row -1 and 'v' is row +1. The slippery floors '=' and '|' have
  // no single direction and are handled in CanStep.
  switch (symbol) {
    case '>': return Step{0, 1};
    case '<': return Step{0, -1};
    case '^': return Step{-1, 0};
    case 'v': return Step{1, 0};
    default: return std::nullopt;
  }
}

// Meant for one Run per object: the teleporter and problem lists are filled, never cleared. It
// holds a reference to the layout, which must outlive it.
class PlacementCheck {
 public:
  explicit PlacementCheck(const LevelLayout& layout) : layout_(layout) {}

  std::vector<std::string> Run() {
    const int h = layout_.height(), w = layout_.width();
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        if (layout_.at(r, c) == kSpawnSymbol) spawn_ = Cell{r, c};
        // Collected row by row from the west, the order on which the pairing in
        // CheckTeleporterPairs rests.
        if (layout_.at(r, c) == kTeleporterSymbol) teleporters_.push_back(Cell{r, c});
      }
    }
    if (!spawn_) return problems_;  // the layout itself reports the missing spawn point
    CheckCharactersAwayFromTheStart();
    CheckTeleporterPairs();
    CheckWalkableBothWays();
    return problems_;
  }

 private:
  // No bounds check; callers make sure the cell lies in the grid.
  char At(const Cell& cell) const { return layout_.at(cell.row, cell.column); }
  bool Inside(const Cell& cell) const {
    return cell.row >= 0 && cell.column >= 0 && cell.row < layout_.height() && cell.column < layout_.width();
  }
  // Inside must come first, as it keeps At from reading beyond the grid. Everything but a wall is
  // open, characters and slides included.
  bool Open(const Cell& cell) const { return Inside(cell) && At(cell) != kWallSymbol; }
  static Cell Next(const Cell& cell, const Step& step) { return {cell.row + step.rows, cell.column + step.columns}; }

  std::vector<Cell> OpenNeighbours(const Cell& cell) const {
    std::vector<Cell> open;
    for (const Step& step : kSteps) {
      if (Open(Next(cell, step))) open.push_back(Next(cell, step));
    }
    return open;
  }

  void Report(const Cell& cell, const std::string& problem) {
    problems_.push_back(layout_.file + ": line " + std::to_string(layout_.gridLine + cell.row) + ": column " +
                        std::to_string(cell.column + 1) + ": " + problem);
  }

  // The cells from the spawn point along its corridor while it has no side ways, up to and
  // including the first cell where the way forks: the only way out of the start.
  std::vector<Cell> StartCorridor() const {
    std::vector<Cell> corridor = {*spawn_};
    std::optional<Cell> previous;
    Cell current = *spawn_;
    while (true) {
      std::vector<Cell> ahead;
      for (const Cell& next : OpenNeighbours(current)) {
        if (!previous || !(next == *previous)) ahead.push_back(next);
      }
      // No way ahead is a dead end, several are a fork. At the spawn point itself nothing is
      // excluded as previous, so two open neighbours there leave a corridor of just the spawn
      // cell.
      if (ahead.size() != 1) return corridor;
      previous = current;
      current = ahead.front();
      corridor.push_back(current);
      // More than two neighbours means the way in plus at least two ways on. The loop ends because
      // the spawn cell has one neighbour here and the cells passed have at most two, so the path
      // cannot run back into itself.
      if (OpenNeighbours(current).size() > 2) return corridor;
    }
  }

  void CheckCharactersAwayFromTheStart() {
    const std::vector<Cell> corridor = StartCorridor();
    for (int r = 0; r < layout_.height(); ++r) {
      for (int c = 0; c < layout_.width(); ++c) {
        const Cell cell{r, c};
        if (!IsCharacter(At(cell))) continue;
        const std::string who = std::string("'") + At(cell) + "'";
        // Rows and columns are tested separately, which makes the zone a square: with a clearance
        // of 2, a character two rows and two columns away still counts. Walls between do not
        // matter. The else keeps it to one problem per character.
        if (std::abs(r - spawn_->row) <= kSpawnClearance && std::abs(c - spawn_->column) <= kSpawnClearance) {
          Report(cell, who + " stands within " + std::to_string(kSpawnClearance) +
                           " cells of the spawn point; characters start further away");
        } else if (std::find(corridor.begin(), corridor.end(), cell) != corridor.end()) {
          Report(cell, who + " stands in the spawn point's only way out");
        }
      }
    }
  }

  // Pairs in reading order, as the builder links them.
  void CheckTeleporterPairs() {
    const float needed = static_cast<float>(std::max(layout_.width(), layout_.height())) / 3.f;
    // Writing the bound as i + 1 leaves out an unpaired last teleporter and also holds for an
    // empty list.
    for (size_t i = 0; i + 1 < teleporters_.size(); i += 2) {
      const Cell& from = teleporters_[i];
      const Cell& to = teleporters_[i + 1];
      // Three rows and four columns apart gives 5.0. In a maze 30 cells wide and 21 high 10.0 are
      // needed, so that pair is reported; exactly 10.0 would pass.
      const float apart = std::hypot(static_cast<float>(from.row - to.row), static_cast<float>(from.column - to.column));
      if (apart >= needed) continue;
      char text[160];
      std::snprintf(text, sizeof text,
                    "this teleporter and its partner (line %d, column %d) are %.1f cells apart; partners "
                    "stand at least a third of the maze (%.1f cells) apart",
                    layout_.gridLine + to.row, to.column + 1, apart, needed);
      Report(from, text);
    }
  }

  // Where one step in `step` from `from` may go: not onto a slide against its push, not onto a
  // slippery floor along its push axis; from a slide only on with the push, or sideways when
  // the push runs into a wall.
  bool CanStep(const Cell& from, const Step& step) const {
    const Cell to = Next(from, step);
    if (!Open(to)) return false;
    // On '>' with an open cell to the east, only the step east is allowed. With a wall there,
    // north and south are allowed but west is not. Two slides facing each other, "><", allow no
    // step off either one, because the push leads onto a slide against its own push.
    if (const std::optional<Step> push = SlidePush(At(from))) {
      if (Open(Next(from, *push))) {
        if (!(step == *push)) return false;
      } else if (step == push->back()) {
        return false;
      }
    }
    if (const std::optional<Step> push = SlidePush(At(to)); push && step == push->back()) return false;
    // A step with no row change is sideways, the axis '=' pushes along; '|' is the same for north
    // and south. Only stepping on is limited, not stepping off.
    if (At(to) == '=' && step.rows == 0) return false;
    if (At(to) == '|' && step.columns == 0) return false;
    return true;
  }

  // Flood fill with a stack; returns one flag per cell at row * width + column. Forwards it marks
  // the cells the spawn point leads to, backwards those that lead to the spawn point. Teleporters
  // count as plain floor.
  std::vector<char> Walk(bool backwards) const {
    const int w = layout_.width();
    std::vector<char> reached(static_cast<size_t>(w * layout_.height()), 0);
    auto index = [&](const Cell& cell) { return static_cast<size_t>(cell.row * w + cell.column); };
    std::vector<Cell> frontier = {*spawn_};
    reached[index(*spawn_)] = 1;
    while (!frontier.empty()) {
      const Cell cell = frontier.back();
      frontier.pop_back();
      for (const Step& step : kSteps) {
        const Cell next = Next(cell, step);
        // Walking backwards follows the steps that lead into `cell`.
        if (backwards ? !(Open(next) && CanStep(next, step.back())) : !CanStep(cell, step)) continue;
        if (reached[index(next)]) continue;
        // Marked when pushed, not when popped, so a cell enters the stack only once.
        reached[index(next)] = 1;
        frontier.push_back(next);
      }
    }
    return reached;
  }

  // One problem for each way the walk fails, at the first cell in reading order, with how many
  // more cells share it.
  void CheckWalkableBothWays() {
    const std::vector<char> there = Walk(false);
    const std::vector<char> back = Walk(true);
    std::vector<Cell> unreached, trapped;
    const int w = layout_.width();
    for (int r = 0; r < layout_.height(); ++r) {
      for (int c = 0; c < w; ++c) {
        const Cell cell{r, c};
        if (!Open(cell)) continue;
        const size_t i = static_cast<size_t>(r * w + c);
        // A cell that fails both walks counts as unreached only, so it is not reported twice.
        if (!there[i]) {
          unreached.push_back(cell);
        } else if (!back[i]) {
          trapped.push_back(cell);
        }
      }
    }
    ReportFirst(unreached, "cannot be walked to from the spawn point: a slide or slippery floor turns the player back "
                           "on the way");
    ReportFirst(trapped, "can be walked to but not back from: a slide carries the player in with no way out");
  }

  void ReportFirst(const std::vector<Cell>& cells, const std::string& problem) {
    if (cells.empty()) return;
    std::string text = std::string("'") + At(cells.front()) + "' " + problem;
    // The named cell is not counted again: four cells give "(and 3 more cells)".
    if (cells.size() > 1) text += " (and " + std::to_string(cells.size() - 1) + " more cells)";
    Report(cells.front(), text);
  }

  const LevelLayout& layout_;
  std::optional<Cell> spawn_;
  std::vector<Cell> teleporters_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckPlacement(const LevelLayout& layout) { return PlacementCheck(layout).Run(); }

}  // namespace game
