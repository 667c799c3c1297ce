#include "engine/core/world.h"

int main() {
  engine::World world;
  for (int i = 0; i < 10; ++i) world.Step(1.f / 60.f);
  return 0;
}
