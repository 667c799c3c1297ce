set(extra engine_physics)
