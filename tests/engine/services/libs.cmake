# The full-screen ad is a prefab of UI widgets: the UI module registers them.
set(extra engine_ui engine_render)
