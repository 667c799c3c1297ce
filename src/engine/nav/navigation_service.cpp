/*
 * Owns one state per surface (mesh, crowd, agents) and advances the agents once per frame. Between
 * calls, a registered agent is either in pending_ or in the list of one surface, with surface_
 * telling which; the methods that move agents have to keep that true. New agents wait in pending_
 * until Step finds them mesh and joins them to a crowd, and they return there when their surface
 * is rebuilt or destroyed. Meshes are built the first time a query or placement needs them. World
 * queries go through the active surfaces only.
 */
#include "engine/nav/navigation_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_surface_state.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr int kInitialCrowdCapacity = 32;

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

NavigationService::NavigationService(World& world) : world_(world) {
  phaseCallback_ =
      world.AddPhaseCallback(FramePhase::Advance, kAdvanceOrder, [this] { Step(); });
}

NavigationService::~NavigationService() {
  // The callback captures this service's address, so it must be gone before the members are.
  world_.RemovePhaseCallback(phaseCallback_);
  // Crowds point into their meshes.
  for (auto& state : surfaces_) state->crowd.reset();
}

// Creates the state on first use. Each one has its own allocation, so agents' surface_ pointers
// stay valid when the list of surfaces grows.
NavSurfaceState& NavigationService::StateOf(NavMeshSurface& surface) {
  for (auto& state : surfaces_) {
    if (state->component == &surface) return *state;
  }
  auto& state = surfaces_.emplace_back(std::make_unique<NavSurfaceState>());
  state->component = &surface;
  return *state;
}

NavMeshData* NavigationService::EnsureBuilt(NavSurfaceState& state) {
  if (!state.built) {
    // Set before the attempt so that a failed build is logged once and not repeated by each query;
    // only Rebuild clears it.
    state.built = true;
    const GameObject& root = state.component->gameObject();
    NavMeshBuildSettings settings;
    if (state.component->BuildSettings(settings, state.buildError)) {
      state.mesh = NavMeshData::Build(physics::CollectStaticSolidTriangles(root), settings,
                                      state.buildError);
    }
    if (!state.mesh) {
      log::Error("navigation mesh of \"" + root.name + "\": " + state.buildError);
    }
  }
  return state.mesh.get();
}

NavMeshData* NavigationService::MeshOf(NavMeshSurface& surface) {
  return EnsureBuilt(StateOf(surface));
}

void NavigationService::Rebuild(NavMeshSurface& surface) {
  NavSurfaceState& state = StateOf(surface);
  // The crowd points into the mesh, so it has to go before the mesh is reset. The agents wait in
  // pending_ and are placed on the new mesh at a later step.
  Unplace(state);
  state.mesh.reset();
  state.buildError.clear();
  state.built = false;
  EnsureBuilt(state);
}

const std::string& NavigationService::BuildErrorOf(NavMeshSurface& surface) {
  return StateOf(surface).buildError;
}

void NavigationService::SurfaceEnabled(NavMeshSurface& surface) { StateOf(surface).active = true; }

// Mesh, crowd and agents are kept: Step passes over an inactive surface, and its agents continue
// once it is enabled again.
void NavigationService::SurfaceDisabled(NavMeshSurface& surface) {
  StateOf(surface).active = false;
}

void NavigationService::SurfaceDestroyed(NavMeshSurface& surface) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                         [&](const auto& state) { return state->component == &surface; });
  if (it == surfaces_.end()) return;
  // The agents hold pointers to this state and must let go of it before it is erased.
  Unplace(**it);
  surfaces_.erase(it);
}

NavSurfaceState* NavigationService::NearestSurface(const Vector3& point, float maxDistance,
                                                   int areaMask, NavMeshHit& hit) {
  NavSurfaceState* nearest = nullptr;
  hit = NavMeshHit{};
  for (auto& state : surfaces_) {
    NavMeshData* mesh = state->active ? EnsureBuilt(*state) : nullptr;
    NavMeshHit found;
    // The distance starts at infinity, so the first hit is taken; on a tie the earlier surface
    // stays.
    if (mesh && mesh->SamplePosition(point, maxDistance, areaMask, found) &&
        found.distance < hit.distance) {
      hit = found;
      nearest = state.get();
    }
  }
  return nearest;
}

bool NavigationService::SamplePosition(const Vector3& point, float maxDistance, int areaMask,
                                       NavMeshHit& hit) {
  return NearestSurface(point, maxDistance, areaMask, hit) != nullptr;
}

// Takes the first active surface that yields a point, in the order the states were created, not
// the nearest one.
bool NavigationService::RandomPoint(const Vector3& center, float radius, int areaMask,
                                    NavMeshHit& hit) {
  hit = NavMeshHit{};
  for (auto& state : surfaces_) {
    NavMeshData* mesh = state->active ? EnsureBuilt(*state) : nullptr;
    if (mesh && mesh->RandomPoint(center, radius, areaMask, hit)) return true;
  }
  return false;
}

// The first surface with mesh near both ends decides, even if its path is partial. A path does not
// cross from one surface to another.
bool NavigationService::CalculatePath(const Vector3& source, const Vector3& target,
                                      int areaMask, NavMeshPath& path) {
  path = NavMeshPath{};
  for (auto& state : surfaces_) {
    NavMeshData* mesh = state->active ? EnsureBuilt(*state) : nullptr;
    if (mesh && mesh->CalculatePath(source, target, areaMask, path)) return true;
  }
  return false;
}

std::vector<NavMeshPolygon> NavigationService::ActivePolygons() {
  std::vector<NavMeshPolygon> polygons;
  for (auto& state : surfaces_) {
    NavMeshData* mesh = state->active ? EnsureBuilt(*state) : nullptr;
    if (!mesh) continue;
    std::vector<NavMeshPolygon> own = mesh->Polygons();
    polygons.insert(polygons.end(), std::make_move_iterator(own.begin()),
                    std::make_move_iterator(own.end()));
  }
  return polygons;
}

// Only queues the agent; it joins a crowd during Step.
void NavigationService::AddAgent(NavMeshAgent& agent) { pending_.push_back(&agent); }

void NavigationService::RemoveAgent(NavMeshAgent& agent) {
  if (agent.surface_) {
    Leave(agent);
  } else {
    EraseOne(pending_, &agent);
  }
}

bool NavigationService::FindPlacement(NavMeshAgent& agent, const Vector3& position,
                                      NavSurfaceState*& where, Vector3& meshPoint) {
  // An agent under a surface walks that surface; any other takes the nearest active mesh.
  NavMeshSurface* own = agent.gameObject().GetComponentInParent<NavMeshSurface>();
  for (auto& state : surfaces_) {
    // An agent under a surface gets no placement while that surface is inactive, even if another
    // active mesh is nearby.
    if (!state->active || (own && state->component != own)) continue;
    NavMeshData* mesh = EnsureBuilt(*state);
    NavMeshHit hit;
    if (mesh && mesh->SamplePosition(position, mesh->settings().agentHeight,
                                     nav_areas::AllAreas, hit)) {
      where = state.get();
      meshPoint = hit.position;
      return true;
    }
  }
  return false;
}

// On false the agent is in no list, so the caller must put it into pending_ or it is lost to the
// service.
bool NavigationService::Join(NavSurfaceState& state, NavMeshAgent& agent,
                             const Vector3& meshPoint) {
  if (!state.crowd || static_cast<int>(state.agents.size()) >= state.capacity) {
    // Capacity goes 32, 64, 128 and so on. With 32 agents in a crowd of 32, the next one causes a
    // crowd of 64 to be made, the 32 rejoin it, and then the new one is added below.
    ResetCrowd(state, std::max(kInitialCrowdCapacity, state.capacity * 2));
    if (!state.crowd) return false;
  }
  dtCrowdAgentParams params = agent.CrowdParams();
  int index = state.crowd->addAgent(&meshPoint.x, &params);
  if (index < 0) return false;
  agent.surface_ = &state;
  agent.crowdIndex_ = index;
  agent.Joined();
  state.agents.push_back(&agent);
  return true;
}

void NavigationService::Leave(NavMeshAgent& agent) {
  NavSurfaceState& state = *agent.surface_;
  // The index and the surface are read before LeftCrowd, which ends the agent's membership.
  state.crowd->removeAgent(agent.crowdIndex_);
  EraseOne(state.agents, &agent);
  agent.LeftCrowd();
}

// Positions are read from the old crowd before it is replaced. Join is called again from here, but
// by then the list is empty and the capacity is the new one, so it does not reset the crowd a
// second time.
void NavigationService::ResetCrowd(NavSurfaceState& state, int capacity) {
  // Detour's crowds cannot grow: a new one takes over the agents where they stand.
  std::vector<NavMeshAgent*> agents = std::move(state.agents);
  std::vector<Vector3> positions;
  for (NavMeshAgent* agent : agents) {
    const float* p = state.crowd->getAgent(agent->crowdIndex_)->npos;
    positions.emplace_back(p[0], p[1], p[2]);
    agent->LeftCrowd();
  }
  state.agents.clear();
  state.crowd = state.mesh ? nav::MakeCrowd(*state.mesh, capacity) : nullptr;
  state.capacity = state.crowd ? capacity : 0;
  for (size_t i = 0; i < agents.size(); ++i) {
    // Without a crowd Join is skipped, as it would try to make one again for each agent.
    if (!state.crowd || !Join(state, *agents[i], positions[i])) pending_.push_back(agents[i]);
  }
}

// Sends the surface's agents back to pending_ and drops the crowd; needed before the mesh or the
// state goes away.
void NavigationService::Unplace(NavSurfaceState& state) {
  for (NavMeshAgent* agent : state.agents) {
    agent->LeftCrowd();
    pending_.push_back(agent);
  }
  state.agents.clear();
  state.crowd.reset();
  state.capacity = 0;
}

bool NavigationService::Place(NavMeshAgent& agent, const Vector3& position) {
  NavSurfaceState* where = nullptr;
  Vector3 meshPoint;
  return FindPlacement(agent, position, where, meshPoint) && Join(*where, agent, meshPoint);
}

bool NavigationService::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!agent.isActiveAndEnabled()) return false;
  NavSurfaceState* where = nullptr;
  Vector3 meshPoint;
  // The new place is looked up before the agent leaves its old one, so a miss changes nothing.
  if (!FindPlacement(agent, position, where, meshPoint)) return false;
  // The agent is taken out of whichever list holds it, since the new place may be on another
  // surface and it must not be listed twice.
  if (agent.surface_) {
    Leave(agent);
  } else {
    EraseOne(pending_, &agent);
  }
  agent.transform().SetPosition(meshPoint);
  if (!Join(*where, agent, meshPoint)) {
    pending_.push_back(&agent);
    return false;
  }
  return true;
}

void NavigationService::PlacePending() {
  if (pending_.empty()) return;
  // The list is moved out first because placing an agent can enlarge a crowd, and that may push
  // agents into pending_ during the loop.
  std::vector<NavMeshAgent*> waiting = std::move(pending_);
  pending_.clear();
  for (NavMeshAgent* agent : waiting) {
    // The object's current position is used on each attempt, so a waiting agent joins once it is
    // brought near a mesh.
    if (Place(*agent, agent->transform().position())) continue;
    agent->WarnOffMesh();
    pending_.push_back(agent);
  }
}

void NavigationService::Step() {
  const float dt = world_.time().deltaTime;
  // Runs ahead of the time check, so agents are placed even in a frame where no time passes.
  PlacePending();
  if (dt <= 0.f) return;
  std::vector<NavMeshAgent*> moved;
  for (auto& state : surfaces_) {
    if (!state->active || !state->crowd || state->agents.empty()) continue;
    // Objects moved by hand since the last step join again where they are now.
    moved.clear();
    for (NavMeshAgent* agent : state->agents) {
      // Collected first and handled afterwards, because Leave erases from the list being walked
      // here.
      if (agent->MovedByHand()) moved.push_back(agent);
    }
    for (NavMeshAgent* agent : moved) {
      Leave(*agent);
      // The agent may land on a different surface; if that one comes later in the loop, it is
      // stepped there in this same frame.
      if (!Place(*agent, agent->transform().position())) pending_.push_back(agent);
    }
    // Each agent prepares before the single update, because the crowd steers them around one
    // another and needs the settings of all of them. Results are read back only after it.
    for (NavMeshAgent* agent : state->agents) agent->BeforeCrowdStep();
    state->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : state->agents) agent->AfterCrowdStep(dt);
  }
}

}  // namespace engine
