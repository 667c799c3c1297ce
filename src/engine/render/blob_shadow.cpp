/*
 * Keeps the component in the RenderRegistry while enabled, so frame planning can turn it into a
 * flat disc.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void BlobShadow::OnEnable() { world().service<RenderRegistry>().Add(this); }
void BlobShadow::OnDisable() { world().service<RenderRegistry>().Remove(this); }

// Frame planning skips an `opacity` of zero or less and caps it at 1.
ENGINE_COMPONENT(BlobShadow) {
  t.field("radius", &BlobShadow::radius)
      .field("opacity", &BlobShadow::opacity)
      .field("heightOffset", &BlobShadow::heightOffset);
}

}  // namespace engine
