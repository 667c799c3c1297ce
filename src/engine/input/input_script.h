#pragma once
// Scripted input: a text file of timed device events (keys, pointer, virtual axes) that drives a
// headless run or a test exactly like a player would. The format is in docs/input-script.md.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct ScriptedEvent {
  int frame = 1;  // the world frame (Time::frameCount, from 1) whose input poll applies it
  InputEvent event;
};

struct InputScript {
  std::vector<ScriptedEvent> events;  // in frame order; same-frame events keep the file's order
};

// Parses script text; `source` names it in errors ("<source>:<line>: <problem>").
bool ParseInputScript(std::string_view text, std::string_view source, InputScript& script,
                      std::string& error);

// Reads a script file and hands it to the input of the current world (or, when no world exists
// yet, to the first one created). False with a reason, naming the line, when it cannot.
bool LoadScriptFile(const std::string& path, std::string& error);

}  // namespace engine
