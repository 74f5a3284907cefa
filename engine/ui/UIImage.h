#pragma once
// A coloured rectangle on a canvas, optionally textured by a sprite, with rounded corners and a
// fill amount (horizontal, vertical or radial) for bars and timers. Content names it "Image".
#include <memory>
#include <string>

#include "engine/data/EnumTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage final : public Graphic {
public:
    bool HasFrameHooks() const override { return false; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1, ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1;

    const std::shared_ptr<const Image>& sprite() const { return m_sprite; }
    // A picture made in code (or null: a plain colour).
    void SetSprite(std::shared_ptr<const Image> sprite);
    // A sprite from the content folder ("ui/ring.png").
    void SetSpritePath(const std::string& contentPath);

    ImageType type() const { return m_Type; }
    void SetType(ImageType t) { m_Type = t; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float a) { m_FillAmount = Clamp01(a); }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool cw) { m_FillClockwise = cw; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    // In canvas units; at half the shorter side a square becomes a disc.
    float cornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float r) { m_CornerRadius = r; }

    void Populate(UIDrawBuilder& builder, const Rect& rect, const Vec4& tint) override;
    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }  // its sprite comes back with its fields

private:
    void BuildRing(UIDrawBuilder& builder, const Rect& shape, float radius) const;
    void PopulateRadial(UIDrawBuilder& builder, const Rect& shape, const Rect& uvRect,
                        const Vec4& color) const;

    std::string m_Sprite;  // content path, empty for none
    std::shared_ptr<const Image> m_sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    float m_CornerRadius = 0.f;
};

}  // namespace engine

ENGINE_ENUM(engine::ImageType, Simple, Filled)
ENGINE_ENUM(engine::FillMethod, Horizontal, Vertical, Radial360)
