# The scene loader, to load the sample screen and button handlers bound in data.
set(extra engine_scene)
