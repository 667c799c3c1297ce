#pragma once
// Strict JSON reading for data files: syntax errors carry their line and column, and a key given
// twice in one object is an error instead of a silent overwrite.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// At most the first 120 characters of `text` (then "..."), for quoting a value, key or path in a
// message: a hostile document cannot make a message huge.
std::string Excerpt(std::string_view text);

// False and a message ("line 3, column 7: ..." or "/objects/0: duplicate key \"name\"") on error.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string* error);

}  // namespace engine
