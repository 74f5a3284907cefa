/*
 * Keeps colours, floats and textures in maps by name, and raises m_version on changes so that
 * holders of the material can notice them. Textures live in two maps: the loaded images, and the
 * paths they came from. Fields passes the paths through the visitor and, when reading, rebuilds
 * the images from them.
 */
#include "engine/render/Material.h"

#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

ENGINE_ASSET(Material)

void Material::SetColor(const std::string& name, const Vec4& c) {
    m_colors[name] = c;
    ++m_version;
}

Vec4 Material::GetColor(const std::string& name, const Vec4& fallback) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
    m_floats[name] = v;
    ++m_version;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<const Image> image) {
    m_textures[name] = std::move(image);
    // The old path no longer describes this image, so keeping it would make Fields write out the
    // wrong texture.
    m_texturePaths.erase(name);
    ++m_version;
}

std::shared_ptr<const Image> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    // Null can mean an unknown name or a stored null image; HasProperty tells them apart.
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return m_colors.count(name) || m_floats.count(name) || m_textures.count(name);
}

// The maps are copied but the images stay shared. The copy's version starts afresh at 1.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader);
    copy->doubleSided = doubleSided;
    copy->m_colors = m_colors;
    copy->m_floats = m_floats;
    copy->m_textures = m_textures;
    copy->m_texturePaths = m_texturePaths;
    return copy;
}

void Material::Fields(FieldVisitor& f) {
    f("shader", shader);
    f("doubleSided", doubleSided);
    f("colors", m_colors);
    f("floats", m_floats);
    if (f.EnterField("textures")) {
        Visit(f, m_texturePaths);
        if (f.reading()) {
            // Clearing first drops images whose names are not among the paths just read.
            m_textures.clear();
            for (const auto& [key, path] : m_texturePaths) {
                // Caught for each texture, so the failure can name the property it belongs to.
                try {
                    m_textures[key] = TextureLibrary::Get(path);
                } catch (const ContentError& e) {
                    f.Fail("a texture for '" + key + "': " + e.what());
                }
            }
        }
        f.LeaveField();
    }
    // A whole read counts as one change; writing leaves the version as it was.
    if (f.reading()) ++m_version;
}

}  // namespace engine
