#pragma once
// A world-space text label (checkpoint captions, "x2" boards, counters, racer names): UTF-8 text
// from the font atlas, `characterSize` world units per line, anchored and aligned, with an
// optional outline. It lies in the object's xy plane and reads correctly from the side its -z
// faces (the camera's, when both look the same way), or faces the camera as a billboard.
#include <memory>
#include <string>

#include "engine/data/EnumTraits.h"
#include "engine/render/DynamicDrawable.h"

namespace engine {

class FontAtlas;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public DynamicDrawable {
public:
    std::string text;
    Vec4 color{1.f};
    float characterSize = 1.f;  // world units per line, before the object's scale
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool billboard = false;
    Vec4 outlineColor{0.f, 0.f, 0.f, 0.f};  // alpha 0: no outline
    float outlineWidth = 0.04f;             // fraction of a line
    std::string font;                       // empty: the default font setting

    // Width and height of the laid-out text in world units (before the object's scale).
    Vec2 Size() const;

    void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) override;
    void Fields(FieldVisitor& f) override;

private:
    const FontAtlas& Atlas() const;
    mutable std::shared_ptr<FontAtlas> m_atlas;
    mutable std::string m_atlasFont;
};

}  // namespace engine

ENGINE_ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)
ENGINE_ENUM(engine::TextAlignment, Left, Center, Right)
