/*
 * Draws a sprite or plain colour as a rectangle, optionally with rounded corners and partly
 * filled. Populate fits the rect to the sprite's aspect, cuts it for a horizontal or vertical
 * fill, and emits a quad or a fan; a partial radial fill goes through PopulateRadial. BuildRing
 * leaves the outline in the builder's scratch ring, where its callers read it, so it must run
 * before them. Texture coordinates are taken from the uncut rect, so a fill reveals the picture
 * instead of squeezing it.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UIDrawBuilder.h"

namespace engine {

ENGINE_COMPONENT_NAMED(UIImage, "Image")

namespace {
constexpr float TWO_PI = 2.f * std::numbers::pi_v<float>;
// The built-in soft disc, for round shapes without a file.
constexpr const char* CIRCLE_SPRITE = "@circle";

float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Local y points up and image rows run down, so the top edge gets v = 0. Divides by the rect's
// size; Populate returns before this for an empty rect.
Vec2 UvAt(const Rect& r, const Vec2& p) {
    return Vec2((p.x - r.min.x) / r.width(), (r.max.y - p.y) / r.height());
}

// Where a ray from `c` at `angle` leaves a convex ring that contains `c`.
Vec2 RingExit(const std::vector<Vec2>& ring, const Vec2& c, float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 p = ring[i];
        const Vec2 e = ring[(i + 1) % ring.size()] - p;
        const float denom = Cross(d, e);
        // Skips edges parallel to the ray, and the zero-length edges that appear when two corner
        // arcs meet at the same point.
        if (std::abs(denom) < 1e-9f) continue;
        const Vec2 w = p - c;
        // Solves c + d * t = p + e * s: t is the distance along the ray and s the position on the
        // edge, from 0 to 1. The small margin on s below keeps a ray through a corner from
        // slipping between two edges.
        const float t = Cross(w, e) / denom;
        const float s = Cross(w, d) / denom;
        if (t >= 0.f && s >= -1e-4f && s <= 1.f + 1e-4f) return c + d * t;
    }
    return c;
}
}  // namespace

void UIImage::SetSprite(std::shared_ptr<const Image> sprite) {
    m_sprite = std::move(sprite);
    // Clears the path so that Fields does not write out the name of a picture no longer shown.
    m_Sprite.clear();
}

void UIImage::SetSpritePath(const std::string& contentPath) {
    m_Sprite = contentPath;
    m_sprite = contentPath.empty()            ? nullptr
               : contentPath == CIRCLE_SPRITE ? SpriteCache::Circle()
                                              : SpriteCache::Load(contentPath);
}

void UIImage::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("m_Sprite", m_Sprite);
    if (f.reading() && !m_Sprite.empty() && m_Sprite != CIRCLE_SPRITE &&
        !Runtime::Get().assets().Exists(m_Sprite, ".png"))
        f.Fail("m_Sprite: a picture under the content folder or \"@circle\"; '" + m_Sprite +
               "' does not exist");
    // The picture itself is not a field, so it is fetched again from the path just read.
    if (f.reading()) SetSpritePath(m_Sprite);
    f("m_Type", m_Type);
    f("m_FillMethod", m_FillMethod);
    f("m_FillAmount", m_FillAmount);
    f("m_FillOrigin", m_FillOrigin);
    f("m_FillClockwise", m_FillClockwise);
    f("m_PreserveAspect", m_PreserveAspect);
    f("m_CornerRadius", m_CornerRadius);
}

// Writes the outline counter-clockwise, with y up, into the shared scratch ring. A radius of zero
// gives the four plain corners.
void UIImage::BuildRing(UIDrawBuilder& builder, const Rect& s, float radius) const {
    std::vector<Vec2>& ring = builder.scratchRing();
    ring.clear();
    if (radius <= 0.f) {
        ring.insert(ring.end(), {s.min, {s.max.x, s.min.y}, s.max, {s.min.x, s.max.y}});
        return;
    }
    // Enough steps that an arc looks round at the size it is drawn.
    const int steps = static_cast<int>(std::clamp(radius * builder.pixelsPerUnit() / 4.f + 2.f, 2.f, 16.f));
    const Vec2 centers[4] = {{s.max.x - radius, s.min.y + radius},
                             {s.max.x - radius, s.max.y - radius},
                             {s.min.x + radius, s.max.y - radius},
                             {s.min.x + radius, s.min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 is the lower right one and starts pointing straight down; each next corner
        // starts a quarter turn later, where the previous arc ended.
        const float start = -0.25f * TWO_PI + 0.25f * TWO_PI * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float a = start + 0.25f * TWO_PI * static_cast<float>(i) / static_cast<float>(steps);
            ring.push_back(centers[corner] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
}

void UIImage::Populate(UIDrawBuilder& builder, const Rect& rect, const Vec4& tint) {
    const Vec4 color = m_Color * m_stateTint * tint;
    if (color.w <= 0.f) return;
    Rect r = rect;
    if (m_PreserveAspect && m_sprite && m_sprite->width > 0 && m_sprite->height > 0 && r.height() > 0.f) {
        const float spriteAspect = static_cast<float>(m_sprite->width) / static_cast<float>(m_sprite->height);
        const Vec2 c = r.center();
        Vec2 half = r.size() * 0.5f;
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 by 100
        // rect is drawn 100 by 100.
        if (r.width() / r.height() > spriteAspect) {
            half.x = half.y * spriteAspect;
        } else {
            half.y = half.x / spriteAspect;
        }
        r = {c - half, c + half};
    }
    if (r.width() <= 0.f || r.height() <= 0.f) return;
    const bool filled = m_Type == ImageType::Filled;
    const float fill = Clamp01(m_FillAmount);
    if (filled && fill <= 0.f) return;
    builder.SetTexture(m_sprite);

    // shape is the part to draw, r the full picture area. A 200 wide image filled to 0.25 from the
    // left has a shape 50 wide with u running from 0 to 0.25.
    Rect shape = r;
    if (filled && m_FillMethod == FillMethod::Horizontal) {
        if (m_FillOrigin == ORIGIN_RIGHT) {
            shape.min.x = r.max.x - r.width() * fill;
        } else {
            shape.max.x = r.min.x + r.width() * fill;
        }
    } else if (filled && m_FillMethod == FillMethod::Vertical) {
        if (m_FillOrigin == ORIGIN_TOP) {
            shape.min.y = r.max.y - r.height() * fill;
        } else {
            shape.max.y = r.min.y + r.height() * fill;
        }
    }
    // Capped at half the shorter side so that arcs cannot overlap. A shape cut to 50 by 20 with
    // radius 15 uses 10.
    const float radius = std::min(m_CornerRadius, 0.5f * std::min(shape.width(), shape.height()));
    // A full radial fill takes the ordinary path below, as both cuts would fall on the same ray.
    if (filled && m_FillMethod == FillMethod::Radial360 && fill < 1.f) {
        BuildRing(builder, shape, radius);
        PopulateRadial(builder, shape, r, color);
        return;
    }
    if (radius <= 0.f) {
        const Vec2 corners[4] = {
            shape.min, {shape.max.x, shape.min.y}, shape.max, {shape.min.x, shape.max.y}};
        const Vec2 uvs[4] = {UvAt(r, corners[0]), UvAt(r, corners[1]), UvAt(r, corners[2]),
                             UvAt(r, corners[3])};
        builder.Quad(corners, uvs, color);
        return;
    }
    BuildRing(builder, shape, radius);
    const std::vector<Vec2>& ring = builder.scratchRing();
    std::vector<Vec2>& uvs = builder.scratchUvs();
    uvs.clear();
    for (const Vec2& p : ring) uvs.push_back(UvAt(r, p));
    // A rounded rectangle is convex, so triangles from its centre cover it without overlapping.
    builder.Fan(shape.center(), UvAt(r, shape.center()), ring.data(), uvs.data(), ring.size(), true, color);
}

// Builds the filled wedge as an open fan: the start cut, the ring points inside the sweep, then
// the end cut. A square filled to 0.25 clockwise from the top gives top middle, upper right corner
// and right middle, so two triangles.
void UIImage::PopulateRadial(UIDrawBuilder& builder, const Rect& shape, const Rect& uvRect,
                             const Vec4& color) const {
    const std::vector<Vec2>& ring = builder.scratchRing();
    const Vec2 c = shape.center();
    // Start angles for origins 0 to 3 are bottom, right, top and left; other values are clamped to
    // the nearest of these.
    static constexpr float ORIGIN_ANGLES[4] = {-0.25f * TWO_PI, 0.f, 0.25f * TWO_PI, 0.5f * TWO_PI};
    const float a0 = ORIGIN_ANGLES[std::clamp(m_FillOrigin, 0, 3)];
    const float dir = m_FillClockwise ? -1.f : 1.f;
    const float sweep = Clamp01(m_FillAmount) * TWO_PI;

    // Ring corners inside the sweep, in sweep order, between the two cut points.
    std::vector<Vec2>& points = builder.scratchPoints();
    std::vector<Vec2>& uvs = builder.scratchUvs();
    points.clear();
    uvs.clear();
    // Sweep angles ride along in uvs.x until the sort.
    for (const Vec2& v : ring) {
        // Angle from the start in the fill direction, wrapped to be non-negative. Clockwise from
        // the top, a point on the right gives 90 degrees; one on the left gives -90, which becomes
        // 270 and falls outside a half fill.
        float rel = std::fmod((std::atan2(v.y - c.y, v.x - c.x) - a0) * dir, TWO_PI);
        if (rel < 0.f) rel += TWO_PI;
        // Points exactly on the start or end ray are left out, because the cut points added below
        // cover them.
        if (rel > 0.f && rel < sweep) {
            points.push_back(v);
            uvs.push_back(Vec2(rel, 0.f));
        }
    }
    // Insertion sort: a ring has a few dozen points and is mostly in order already.
    for (size_t i = 1; i < points.size(); ++i)
        for (size_t j = i; j > 0 && uvs[j - 1].x > uvs[j].x; --j) {
            // Both arrays are swapped together so that each angle stays with its point.
            std::swap(uvs[j - 1], uvs[j]);
            std::swap(points[j - 1], points[j]);
        }
    points.insert(points.begin(), RingExit(ring, c, a0));
    points.push_back(RingExit(ring, c, a0 + dir * sweep));
    // From here uvs stops holding angles: it grows by the two cut points and is overwritten with
    // real coordinates.
    uvs.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) uvs[i] = UvAt(uvRect, points[i]);
    // Left open, since closing it would join the end cut to the start cut and draw over the
    // unfilled part.
    builder.Fan(c, UvAt(uvRect, c), points.data(), uvs.data(), points.size(), false, color);
}

}  // namespace engine
