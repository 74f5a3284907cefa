/*
 * Draws an image as one world-space quad and reads or writes its settings. The image comes either
 * directly or by content name, and the two SetSprite overloads keep m_sprite and m_spriteName in
 * step. AppendGeometry builds the quad from the image's aspect and the object's transform, while
 * Fields stores the sprite by its name.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer)

void SpriteRenderer::SetSprite(std::shared_ptr<const Image> image) {
    m_sprite = std::move(image);
    // An image given directly has no content name; a stale one would make Fields write out a
    // different sprite.
    m_spriteName.clear();
}

void SpriteRenderer::SetSprite(const std::string& name) {
    // The lookup comes first: if it throws, the old image and name both stay.
    m_sprite = TextureLibrary::Get(name);
    m_spriteName = name;
}

void SpriteRenderer::AppendGeometry(GeometryBuffer& out, const ViewInfo& view) {
    if (!m_sprite || m_sprite->height <= 0) return;
    const Transform* t = transform();
    const Vec3 scale = t->lossyScale();
    const float h = size * 0.5f * scale.y;
    // h already contains scale.y, so it is divided out again. With size 2, scale (3, 1) and a 64
    // by 32 image, h = 1 and w = 6, both half extents.
    const float w = h * static_cast<float>(m_sprite->width) / static_cast<float>(m_sprite->height) * scale.x /
                    std::max(scale.y, 1e-6f);
    const Vec3 centre = t->position();
    Vec3 right = billboard ? view.right : t->right();
    const Vec3 up = billboard ? view.up : t->up();
    // Oriented sprites read the right way round from the side their -z faces (the camera's).
    right *= flipX ? -w : w;
    const Vec3 u = up * h;
    out.Begin(m_sprite, additive ? BlendMode::Additive : BlendMode::Alpha, view.Depth(centre));
    // Image rows run top-down, so v = 0 is the top edge.
    out.AddQuad(centre - right + u, centre + right + u, centre + right - u, centre - right - u, color);
}

void SpriteRenderer::Fields(FieldVisitor& f) {
    f("color", color);
    f("size", size);
    f("billboard", billboard);
    f("flipX", flipX);
    f("additive", additive);
    if (f.EnterField("sprite")) {
        // Visit works on a copy, so m_spriteName changes only after a successful load.
        std::string name = m_spriteName;
        Visit(f, name);
        if (f.reading()) {
            try {
                if (name.empty()) {
                    m_sprite.reset();
                    m_spriteName.clear();
                } else {
                    SetSprite(name);
                }
            } catch (const ContentError& e) {
                f.Fail(std::string("a sprite image: ") + e.what());
            }
        }
        f.LeaveField();
    }
}

}  // namespace engine
