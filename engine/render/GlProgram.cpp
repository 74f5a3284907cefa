/*
 * Builds a GL program from vertex and fragment source and sets its uniforms by name. Each Set goes
 * through Location, which remembers what GL answered. The glUniform calls act on the program in
 * use, so call Use before Set. The context generation stored after linking tells the destructor
 * whether the id still belongs to the current context.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>

#include "engine/render/Window.h"

namespace engine {

namespace {
// The caller owns the returned shader; on failure it is deleted here before the throw.
GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader '") + name + "' does not compile: " + log);
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // GL keeps an attached shader alive until its program is gone, so both can be released now,
    // whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_id, sizeof(log), nullptr, log);
        // A throwing constructor never reaches the destructor, so the program is deleted here.
        glDeleteProgram(m_id);
        m_id = 0;
        throw std::runtime_error(std::string("shader '") + name + "' does not link: " + log);
    }
    m_generation = Window::ContextGeneration();
}

GlProgram::~GlProgram() {
    // In a newer context the same number could name a different program, so a stale id is left
    // alone.
    if (m_id && m_generation == Window::ContextGeneration()) glDeleteProgram(m_id);
}

GlProgram::GlProgram(GlProgram&& o) noexcept {
    *this = std::move(o);
}

// Swapping hands the old program to the source object, whose destructor then deletes it. The
// locations travel along because they are valid only for their own program.
GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    std::swap(m_id, o.m_id);
    std::swap(m_generation, o.m_generation);
    std::swap(m_locations, o.m_locations);
    return *this;
}

void GlProgram::Use() const {
    glUseProgram(m_id);
}

int GlProgram::Location(const char* name) {
    // Compares pointers, not text, so a name's storage must not be reused for another name. A
    // result of -1 is cached too.
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    const int loc = glGetUniformLocation(m_id, name);
    m_locations.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, int v) {
    glUniform1i(Location(name), v);
}
void GlProgram::Set(const char* name, float v) {
    glUniform1f(Location(name), v);
}
void GlProgram::Set(const char* name, const Vec2& v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vec3& v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vec4& v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm already stores columns first, as GL expects.
void GlProgram::Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
