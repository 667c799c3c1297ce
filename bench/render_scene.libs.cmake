set(extra engine_gl)
