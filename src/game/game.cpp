// The game library: one folder per subsystem (core, levels, player, npc, world, bonus, camera,
// ui, meta, services). Components register themselves with the engine's type registry.
