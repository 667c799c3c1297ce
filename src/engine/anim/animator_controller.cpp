/*
 * Turns a JSON document into an AnimatorController, replacing names with indices on the way. One
 * Reader goes through the nested read functions; it adds located messages to the caller's list and
 * hands back fallback values, so a single pass can report many problems. The order matters: floats
 * and triggers are read before the layers that look them up, and a layer's states before its
 * transitions. Part names are gathered in the controller as the poses mention them. A problem
 * found on the way makes the final result null, so the fallbacks and -1 indices never reach an
 * animator.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Checks and converts values for one document. A failed check is reported and answered with a
// fallback, so callers can read on without handling errors themselves. It holds a reference to the
// caller's problem list, which must outlive it.
class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>& problems)
      : file_(file), problems_(problems), initial_(problems.size()) {}

  // An empty `where` is the document itself.
  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }
  // The list may already hold problems of other files, so only growth since construction counts:
  // starting with 3 entries, a fourth means failure.
  bool failed() const { return problems_.size() != initial_; }

  // `object` must be a JSON object, which is why callers test Object first in the same condition.
  // Each unknown key gets its own message, so misspelled names don't pass silently.
  bool OnlyKeys(const json& object, const std::string& where,
                const std::set<std::string>& allowed) {
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
      if (!allowed.count(key)) {
        Problem(where, "unknown key \"" + key + "\"");
        ok = false;
      }
    }
    return ok;
  }
  bool Object(const json& value, const std::string& where, const char* what) {
    if (value.is_object()) return true;
    Problem(where, std::string("must be ") + what);
    return false;
  }
  // The fallback for an absent key isn't held to `low`: exitTime uses -1 for "none" while a
  // written value must be at least 0.
  float Number(const json& object, const char* key, const std::string& where, float fallback,
               float low) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number() || it->get<float>() < low) {
      Problem(where, std::string("\"") + key + "\" must be a number of at least " +
                         std::to_string(static_cast<int>(low)));
      return fallback;
    }
    return it->get<float>();
  }
  Vector3 Vec3(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return Vector3(0.f);
    // The order protects the later tests: the size and the elements are looked at only once the
    // value is known to be an array.
    if (!it->is_array() || it->size() != 3 ||
        !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
      Problem(where, std::string("\"") + key + "\" must be [x, y, z]");
      return Vector3(0.f);
    }
    return Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  }
  std::string String(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    // An absent key gives an empty string without a message; callers decide whether that is
    // acceptable.
    if (it == object.end()) return {};
    if (!it->is_string()) {
      Problem(where, std::string("\"") + key + "\" must be a string");
      return {};
    }
    return it->get<std::string>();
  }

 private:
  std::string file_;
  std::vector<std::string>& problems_;
  size_t initial_;
};

std::string Join(const std::string& prefix, const std::string& part) {
  return prefix.empty() ? part : prefix + ": " + part;
}

// The index is given at the first mention and reused after that, so states that move the same part
// share one slot. Animator::Bind makes its parts in this same order.
int PartIndex(AnimatorController& controller, const std::string& part) {
  auto it = std::find(controller.parts.begin(), controller.parts.end(), part);
  if (it != controller.parts.end()) return static_cast<int>(it - controller.parts.begin());
  controller.parts.push_back(part);
  return static_cast<int>(controller.parts.size()) - 1;
}

Wave ReadWave(Reader& r, const json& value, const std::string& where) {
  Wave wave;
  if (!r.Object(value, where, "a wave {offset, amplitude, ramp, cycles, phase, shape}") ||
      !r.OnlyKeys(value, where, {"offset", "amplitude", "ramp", "cycles", "phase", "shape"})) {
    return wave;
  }
  wave.offset = r.Vec3(value, "offset", where);
  wave.amplitude = r.Vec3(value, "amplitude", where);
  wave.ramp = r.Vec3(value, "ramp", where);
  // One cycle unless the document says otherwise; 0 is allowed.
  wave.cycles = r.Number(value, "cycles", where, 1.f, 0.f);
  wave.phase = r.Number(value, "phase", where, 0.f, 0.f);
  const std::string shape = r.String(value, "shape", where);
  // An absent shape and "sine" both leave the wave's default shape in place.
  if (shape == "bounce") {
    wave.shape = WaveShape::Bounce;
  } else if (!shape.empty() && shape != "sine") {
    r.Problem(where, "unknown shape \"" + shape + "\" (sine or bounce)");
  }
  return wave;
}

// Reads one pose, a set of parts with up to three waves each. New part names are added to the
// controller, hence the non-const reference.
Motion ReadPose(Reader& r, const json& value, const std::string& where,
                AnimatorController& controller) {
  Motion motion;
  if (!r.Object(value, where, "an object of parts")) return motion;
  static const char* const kChannels[] = {"position", "rotation", "scale"};
  for (const auto& [part, channels] : value.items()) {
    const std::string at = where + ": " + part;
    if (!r.Object(channels, at, "an object of position, rotation and scale waves") ||
        !r.OnlyKeys(channels, at, {"position", "rotation", "scale"})) {
      // The part is left out, but the others are still checked so that their problems show up too.
      continue;
    }
    PartMotion m;
    m.part = PartIndex(controller, part);
    for (int c = 0; c < 3; ++c) {
      if (auto it = channels.find(kChannels[c]); it != channels.end()) {
        // Records that the document names this channel, since the wave alone wouldn't tell an
        // absent channel from one written with default values.
        m.moves[c] = true;
        m.channels[c] = ReadWave(r, *it, at + ": " + kChannels[c]);
      }
    }
    motion.parts.push_back(m);
  }
  return motion;
}

// A state has either a single pose or a blend of several poses over a float parameter. The
// controller's floats must be read by now, as the blend parameter is looked up here.
AnimatorState ReadState(Reader& r, const std::string& name, const json& value,
                        const std::string& where, AnimatorController& controller) {
  AnimatorState state;
  state.name = name;
  if (!r.Object(value, where, "a state {length, loop, pose}") ||
      !r.OnlyKeys(value, where, {"length", "loop", "pose", "blend", "thresholds", "poses"})) {
    return state;
  }
  if (!value.contains("length")) r.Problem(where, "a state needs a length in seconds");
  state.length = r.Number(value, "length", where, 1.f, 0.f);
  // Number lets 0 through, so it is caught here; Animator::Advance divides by the length. A
  // negative length was already reported and replaced by 1.
  if (state.length <= 0.f) {
    r.Problem(where, "the length must be above 0");
    state.length = 1.f;
  }
  if (auto it = value.find("loop"); it != value.end()) {
    if (it->is_boolean()) {
      state.loop = it->get<bool>();
    } else {
      r.Problem(where, "\"loop\" must be true or false");
    }
  }
  StateMotion& motion = state.motion;
  if (value.contains("blend")) {
    const std::string parameter = r.String(value, "blend", where);
    motion.parameter = controller.FindFloat(parameter);
    if (motion.parameter < 0) r.Problem(where, "blend: no float parameter \"" + parameter + "\"");
    auto poses = value.find("poses");
    // "poses" must be a list with at least one entry, and a "pose" beside it is refused because
    // only one of them could be used.
    if (poses == value.end() || !poses->is_array() || poses->empty() || value.contains("pose")) {
      r.Problem(where, "a blend has a list of poses (and no single pose)");
      return state;
    }
    for (size_t i = 0; i < poses->size(); ++i) {
      motion.motions.push_back(
          ReadPose(r, (*poses)[i], where + ": poses[" + std::to_string(i) + "]", controller));
      // Without "thresholds" the poses sit at 0, 1, 2 and so on.
      motion.thresholds.push_back(static_cast<float>(i));
    }
    if (auto t = value.find("thresholds"); t != value.end()) {
      // The size is compared before the values are copied, so the loop below stays within
      // motion.thresholds.
      const bool shaped =
          t->is_array() && t->size() == poses->size() &&
          std::all_of(t->begin(), t->end(), [](const json& v) { return v.is_number(); });
      if (!shaped) {
        r.Problem(where, "\"thresholds\" must be one number per pose");
      } else {
        for (size_t i = 0; i < t->size(); ++i) {
          motion.thresholds[i] = (*t)[i].get<float>();
          // Equal neighbours are refused as well: [0, 2, 2] is reported at its third value, and
          // the check stops there to give one message.
          if (i > 0 && motion.thresholds[i] <= motion.thresholds[i - 1]) {
            r.Problem(where, "\"thresholds\" must increase");
            break;
          }
        }
      }
    }
  } else {
    if (value.contains("poses") || value.contains("thresholds")) {
      r.Problem(where, "\"poses\" and \"thresholds\" need a \"blend\" parameter");
    }
    // A state without a pose is valid; its list of motions stays empty.
    if (auto it = value.find("pose"); it != value.end()) {
      motion.motions.push_back(ReadPose(r, *it, where + ": pose", controller));
    }
  }
  return state;
}

// The layer's states must be complete, since both ends are stored as indices into them.
AnimatorTransition ReadTransition(Reader& r, const json& value, const std::string& where,
                                  const AnimatorLayer& layer,
                                  const AnimatorController& controller) {
  AnimatorTransition t;
  if (!r.Object(value, where, "a transition {from, to, trigger, exitTime, duration, offset}") ||
      !r.OnlyKeys(value, where, {"from", "to", "trigger", "exitTime", "duration", "offset"})) {
    return t;
  }
  const std::string from = r.String(value, "from", where);
  // "Any" keeps the default kAnyState. That is -1, the same value FindState gives for an unknown
  // name, so the unknown name must be reported or it would act as "Any".
  if (from != "Any") {
    t.from = layer.FindState(from);
    if (t.from < 0) r.Problem(where, "from: no state \"" + from + "\" (or \"Any\")");
  }
  const std::string to = r.String(value, "to", where);
  t.to = layer.FindState(to);
  if (t.to < 0) r.Problem(where, "to: no state \"" + to + "\"");
  if (value.contains("trigger")) {
    const std::string trigger = r.String(value, "trigger", where);
    t.trigger = controller.FindTrigger(trigger);
    if (t.trigger < 0) r.Problem(where, "no trigger \"" + trigger + "\"");
  }
  t.exitTime = r.Number(value, "exitTime", where, -1.f, 0.f);
  // With neither condition TakeTransitions would take it as soon as its source state is current.
  if (!value.contains("trigger") && !value.contains("exitTime")) {
    r.Problem(where, "a transition needs a trigger, an exit time or both");
  }
  t.duration = r.Number(value, "duration", where, 0.f, 0.f);
  t.offset = r.Number(value, "offset", where, 0.f, 0.f);
  return t;
}

// `where` is "" for the base layer (written at the top of the document) or "layers[i]".
void ReadLayer(Reader& r, const json& value, const std::string& where, AnimatorLayer& layer,
               AnimatorController& controller) {
  auto states = value.find("states");
  // An empty layer has to be refused because the animator indexes the current state of each layer
  // without a check.
  if (states == value.end() || !states->is_object() || states->empty()) {
    r.Problem(where, "a layer needs \"states\", an object of named states");
    return;
  }
  // The JSON library keeps object keys sorted, so state indices follow the alphabet and not the
  // order in the document.
  for (const auto& [name, body] : states->items()) {
    layer.states.push_back(ReadState(r, name, body, Join(where, "states: " + name), controller));
  }
  const std::string initial = r.String(value, "default", where);
  // With several states, index 0 would merely be the first by name, so a choice is required; a
  // single state needs none.
  if (initial.empty() && layer.states.size() > 1) {
    r.Problem(where, "\"default\" must name the state it starts in");
  } else if (!initial.empty()) {
    layer.defaultState = layer.FindState(initial);
    if (layer.defaultState < 0) {
      r.Problem(where, "default: no state \"" + initial + "\"");
      // Keeps the index valid for the rest of the pass, although the reported problem already
      // rules the controller out.
      layer.defaultState = 0;
    }
  }
  if (auto transitions = value.find("transitions"); transitions != value.end()) {
    if (!transitions->is_array()) {
      r.Problem(where, "\"transitions\" must be a list");
      return;
    }
    // Document order is kept, because TakeTransitions takes the first transition that fits.
    for (size_t i = 0; i < transitions->size(); ++i) {
      layer.transitions.push_back(
          ReadTransition(r, (*transitions)[i],
                         Join(where, "transitions[" + std::to_string(i) + "]"), layer, controller));
    }
  }
}

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindFloat(std::string_view parameter) const {
  for (size_t i = 0; i < floatNames.size(); ++i) {
    if (floatNames[i] == parameter) return static_cast<int>(i);
  }
  return -1;
}

// The first match wins, so a name listed twice in the document still uses a single flag.
int AnimatorController::FindTrigger(std::string_view trigger) const {
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i] == trigger) return static_cast<int>(i);
  }
  return -1;
}

// Returns null when this document added a problem, and the messages are in `problems`. Entries
// already in that list are left alone and don't count.
std::shared_ptr<const AnimatorController> ParseAnimatorController(
    const json& document, std::string name, std::string_view file,
    std::vector<std::string>& problems) {
  Reader r(file, problems);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::move(name);
  // A wrong type or an unknown key at the top ends the read at once, unlike problems further down,
  // which are collected.
  if (!r.Object(document, "", "an object") ||
      !r.OnlyKeys(document, "",
                  {"floats", "triggers", "default", "states", "transitions", "layers"})) {
    return nullptr;
  }
  if (auto floats = document.find("floats"); floats != document.end()) {
    if (r.Object(*floats, "floats", "an object of names and default values")) {
      for (const auto& [parameter, value] : floats->items()) {
        if (!value.is_number()) r.Problem("floats: " + parameter, "the default must be a number");
        controller->floatNames.push_back(parameter);
        // A bad default still adds a 0, so names and defaults keep the same length and one index
        // serves both.
        controller->floatDefaults.push_back(value.is_number() ? value.get<float>() : 0.f);
      }
    }
  }
  if (auto triggers = document.find("triggers"); triggers != document.end()) {
    if (!triggers->is_array() || !std::all_of(triggers->begin(), triggers->end(),
                                              [](const json& v) { return v.is_string(); })) {
      r.Problem("triggers", "must be a list of names");
    } else {
      for (const json& t : *triggers) controller->triggers.push_back(t.get<std::string>());
    }
  }
  controller->layers.emplace_back();
  controller->layers[0].name = "Base Layer";
  // The document itself serves as the base layer's body. The reference to layers[0] stays valid
  // because no layer is added until this call returns.
  ReadLayer(r, document, "", controller->layers[0], *controller);
  if (auto layers = document.find("layers"); layers != document.end()) {
    if (!layers->is_array()) {
      r.Problem("layers", "must be a list of layers");
    } else {
      for (size_t i = 0; i < layers->size(); ++i) {
        const json& body = (*layers)[i];
        const std::string where = "layers[" + std::to_string(i) + "]";
        if (!r.Object(body, where, "a layer {name, default, states, transitions}") ||
            !r.OnlyKeys(body, where, {"name", "default", "states", "transitions"})) {
          continue;
        }
        AnimatorLayer layer;
        layer.name = r.String(body, "name", where);
        ReadLayer(r, body, where, layer, *controller);
        controller->layers.push_back(std::move(layer));
      }
    }
  }
  if (r.failed()) return nullptr;
  return controller;
}

}  // namespace engine
