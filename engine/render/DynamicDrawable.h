#pragma once
// Base of the components whose geometry depends on the camera or changes every frame (ropes,
// trails, particles, sprites, text). The renderer asks each active one for its triangles.
#include "engine/core/Component.h"
#include "engine/render/GeometryBuffer.h"

namespace engine {

class DynamicDrawable : public Component {
public:
    DynamicDrawable();
    ~DynamicDrawable() override;
    // Appends this frame's triangles (in world space) to `out`.
    virtual void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) = 0;

protected:
    // A pooled drawable's new life: drawn after every drawable made before it, as a new one is.
    void RejoinDrawOrder();
};

}  // namespace engine
