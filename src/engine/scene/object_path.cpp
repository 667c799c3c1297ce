/*
 * Finds objects from the textual paths used in data and builds such paths for messages. A path is
 * cut into steps at each '/', and every named step goes through PickOne, which insists on a single
 * match among the direct children, so duplicate names give an error instead of an arbitrary
 * object. Lookups return null with the reason in `error`. The list of roots bounds the document,
 * both when climbing with ".." and when composing a path.
 */
#include "engine/scene/object_path.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Empty steps are kept so that callers can reject them: "a//b" gives "a", "", "b", while "a/"
// gives "a", "" and an empty path gives one empty step. The views point into `path`, whose text
// must outlive them.
std::vector<std::string_view> SplitSteps(std::string_view path) {
  std::vector<std::string_view> steps;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    steps.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return steps;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The one object named `name` among `candidates`, or null and why.
GameObject* PickOne(const std::vector<GameObject*>& candidates, std::string_view name,
                    const std::string& where, std::string& error) {
  GameObject* found = nullptr;
  int count = 0;
  // Runs through all candidates even after a match, because the count is needed to detect and
  // report ambiguity.
  for (GameObject* candidate : candidates) {
    if (candidate->name != name) continue;
    if (!found) found = candidate;
    ++count;
  }
  if (count == 0) {
    error = where + " has no child " + Quoted(name);
    return nullptr;
  }
  if (count > 1) {
    error = where + " has " + std::to_string(count) + " children named " + Quoted(name) +
            ", so the path is ambiguous";
    return nullptr;
  }
  return found;
}

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
  std::vector<GameObject*> children;
  for (Transform* child : object.transform().children()) children.push_back(&child->gameObject());
  return children;
}

bool IsDocumentRoot(const GameObject& object, const std::vector<GameObject*>& roots) {
  return std::find(roots.begin(), roots.end(), &object) != roots.end();
}

}  // namespace

// Splits at the last colon, so "./Body:Transform" gives "./Body" and "Transform". A trailing colon
// leaves the type empty, the same as having no colon.
ReferencePath SplitReference(std::string_view reference) {
  const size_t colon = reference.rfind(':');
  if (colon == std::string_view::npos) return {std::string(reference), {}};
  return {std::string(reference.substr(0, colon)), std::string(reference.substr(colon + 1))};
}

GameObject* ResolveObjectPath(std::string_view path, const std::vector<GameObject*>& roots,
                              GameObject& from, std::string& error) {
  if (path.empty()) {
    error = "empty path";
    return nullptr;
  }
  GameObject* current = nullptr;
  std::vector<std::string_view> steps;
  if (path.front() == '/') {
    steps = SplitSteps(path.substr(1));
    // A lone "/" arrives here as one empty step.
    if (steps.empty() || steps.front().empty()) {
      error = "path " + Quoted(path) + " names no object";
      return nullptr;
    }
    current = PickOne(roots, steps.front(), "the document", error);
    if (!current) return nullptr;
    // The first step was matched against the roots; the loop below handles only what lies beneath
    // that root.
    steps.erase(steps.begin());
  } else if (path.front() == '.') {
    current = &from;
    // The leading "." or ".." stays in the steps and is handled by the loop. From /Root/A, "../B"
    // climbs to Root and then picks its child B.
    steps = SplitSteps(path);
  } else {
    error = "path " + Quoted(path) + " must start with \"/\" (from the roots), \"./\" or \"../\"";
    return nullptr;
  }
  for (std::string_view step : steps) {
    if (step == ".") continue;
    if (step == "..") {
      Transform* parent = current->transform().parent();
      // The root test is needed besides the null test: a document root can itself sit under a
      // parent in the world, and climbing there would leave the document.
      if (IsDocumentRoot(*current, roots) || !parent) {
        error = "path " + Quoted(path) + " goes above the document's roots";
        return nullptr;
      }
      current = &parent->gameObject();
      continue;
    }
    if (step.empty()) {
      error = "path " + Quoted(path) + " has an empty step";
      return nullptr;
    }
    current = PickOne(ChildrenOf(*current), step, Quoted(DocumentPathOf(*current, roots)), error);
    if (!current) return nullptr;
  }
  return current;
}

// Goes downwards only, so "." and ".." are refused, and so is an empty path, which splits into one
// empty step.
GameObject* FindDescendant(GameObject& start, std::string_view path, std::string& error) {
  GameObject* current = &start;
  for (std::string_view step : SplitSteps(path)) {
    if (step.empty() || step == "." || step == "..") {
      error = "path " + Quoted(path) + " must be child names separated by \"/\"";
      return nullptr;
    }
    current = PickOne(ChildrenOf(*current), step, Quoted(current->name), error);
    if (!current) return nullptr;
  }
  return current;
}

std::string DocumentPathOf(const GameObject& object, const std::vector<GameObject*>& documentRoots) {
  std::string path;
  const GameObject* current = &object;
  while (current) {
    // Built from the object upwards by putting each name in front: "/Leaf", then "/Child/Leaf",
    // then "/Root/Child/Leaf". The root's name is added before the stop test, so it is part of the
    // result. An object under none of the given roots gets its path from the topmost ancestor.
    path = "/" + current->name + path;
    if (IsDocumentRoot(*current, documentRoots)) break;
    Transform* parent = current->transform().parent();
    current = parent ? &parent->gameObject() : nullptr;
  }
  return path;
}

}  // namespace engine
