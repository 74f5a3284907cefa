#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current GL context.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    // Throws std::runtime_error with the driver's log when a stage fails to compile or link.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    uint32_t id() const { return m_id; }
    // -1 for a uniform the program does not use (setting it is then a no-op).
    int Location(const char* name);
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vec2& v);
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Vec4& v);
    void Set(const char* name, const Mat4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    uint32_t m_id = 0;
    uint32_t m_generation = 0;
    std::map<const char*, int> m_locations;  // keyed by the literal's address: names are literals
};

}  // namespace engine
