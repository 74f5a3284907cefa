#pragma once
// A shared look: a shader kind and named properties (colours, floats, textures). Loaded once per
// content path (content/materials/*.json), so a palette or code that sets "_Color" on it
// recolours every renderer using it at once. Renderers may also hold their own copy (Clone()).
//
//   {"type": "Material", "shader": "Lit", "colors": {"_Color": "#ff4a3d"},
//    "floats": {"_Rim": 0.3}, "textures": {"_MainTex": "builtin/rope"}}
//
// Properties the shaders read: _Color (tint, alpha for transparent kinds), _MainTex, _RimColor
// and _Rim (edge light strength, 0..1), _EmissionColor (added light), _Toon (0 smooth .. 1 two
// flat bands). Any other name is kept for game code.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumTraits.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

enum class ShaderKind {
    Lit,          // opaque, sun + ambient + rim, fogged
    Unlit,        // opaque, colour as given, fogged
    Transparent,  // lit glass: blended, drawn back to front after the opaque pass
    Additive,     // unlit glow: added to what is behind, back to front
};

class Material : public Asset {
public:
    Material() = default;
    explicit Material(ShaderKind kind) : shader(kind) {}

    ShaderKind shader = ShaderKind::Lit;
    bool doubleSided = false;

    void SetColor(const std::string& name, const Vec4& c);
    // The colour, or `fallback` when the material has none of that name.
    Vec4 GetColor(const std::string& name, const Vec4& fallback = Vec4(1.f)) const;
    Vec4 color() const { return GetColor("_Color"); }
    void SetColor(const Vec4& c) { SetColor("_Color", c); }
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    void SetTexture(const std::string& name, std::shared_ptr<const Image> image);
    std::shared_ptr<const Image> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    bool isTransparent() const { return shader == ShaderKind::Transparent || shader == ShaderKind::Additive; }

    // A private copy with the same properties (a renderer's own material).
    std::shared_ptr<Material> Clone() const;
    // Bumped on every property change.
    uint32_t version() const { return m_version; }

    void Fields(FieldVisitor& f) override;

private:
    std::map<std::string, Vec4> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, std::shared_ptr<const Image>> m_textures;
    std::map<std::string, std::string> m_texturePaths;  // as written in content
    uint32_t m_version = 1;
};

}  // namespace engine

ENGINE_ENUM(engine::ShaderKind, Lit, Unlit, Transparent, Additive)
