#pragma once
// A picture in the world (racer flags, icons): a quad of the sprite's aspect, `size` high,
// tinted by `color`, either facing the camera (billboard) or lying in the object's xy plane.
#include <memory>
#include <string>

#include "engine/render/DynamicDrawable.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class SpriteRenderer final : public DynamicDrawable {
public:
    Vec4 color{1.f};
    float size = 1.f;  // world height before the object's scale
    bool billboard = false;
    bool flipX = false;
    bool additive = false;

    const std::shared_ptr<const Image>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Image> image);
    // By content name ("sprites/flag_red.png", "builtin/star"); throws ContentError.
    void SetSprite(const std::string& name);

    void AppendGeometry(GeometryBuffer& out, const ViewInfo& view) override;
    void Fields(FieldVisitor& f) override;

private:
    std::shared_ptr<const Image> m_sprite;
    std::string m_spriteName;
};

}  // namespace engine
