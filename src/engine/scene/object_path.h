#pragma once
// References written in data: "/Root/Child" from the document's roots, "./Child", "../Sibling",
// "." and ".." from the object holding the reference, and "path:Type" for a component.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct ReferencePath {
  std::string objectPath;     // the part before ':'
  std::string componentType;  // empty when no ':Type' was given
};

ReferencePath SplitReference(std::string_view reference);

// The object a path names, or null and the reason. `roots` are the document's roots; `from` is
// the object holding the reference. Each step must match exactly one direct child.
GameObject* ResolveObjectPath(std::string_view path, const std::vector<GameObject*>& roots,
                              GameObject& from, std::string& error);

// A path inside an object's tree ("Body/Mesh"), steps matched the same way.
GameObject* FindDescendant(GameObject& start, std::string_view path, std::string& error);

// "/Root/Child/Leaf" of an object within its document (the document's roots have no parent
// there, so `documentRoots` says where to stop).
std::string DocumentPathOf(const GameObject& object, const std::vector<GameObject*>& documentRoots);

}  // namespace engine
