#pragma once
// Strict JSON reading for data files: syntax errors carry their line and column, and a key given
// twice in one object is an error instead of a silent overwrite.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// False and a message ("line 3, column 7: ..." or "/objects/0: duplicate key \"name\"") on error.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string* error);

}  // namespace engine
