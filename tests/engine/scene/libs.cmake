set(extra engine_samples)  # the sample scenes are made of the sample components
