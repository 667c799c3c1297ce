set(extra engine_render)
