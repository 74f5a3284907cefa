/*
 * Holds the GLSL text of the mesh, world-geometry, sky and UI programs. Both world-space fragment
 * shaders are assembled from their own inputs, the shared FOGGED_OUTPUT block and a main that ends
 * by calling FoggedOutput. The sky and UI programs skip fog. Names and types passed between a
 * vertex shader and its fragment shader must match, as must the attribute locations and the vertex
 * layout that feeds them.
 */
#include "engine/render/ShaderSources.h"

#include <string>

namespace engine::shaders {

// The end of both world-space fragment shaders: exp2 fog by the distance from the camera, and
// the blend. Additive output fades to black in fog instead of to the fog colour.
const char* const FOGGED_OUTPUT = R"(
uniform int uAdditive;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec4 FoggedOutput(vec3 col, float alpha, vec3 world) {
    float f = exp(-pow(uFogDensity * length(uCamPos - world), 2.0));
    if (uAdditive == 1) return vec4(col * alpha * f, 1.0);
    return vec4(mix(uFogColor, col, f), alpha);
}
)";

// #version follows the opening bracket directly because GLSL allows only blanks and comments
// before it. Normals have their own matrix, as uModel would skew them under uneven scale; the
// fragment shader restores their unit length.
const char* const MESH_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

// Half-Lambert sun blended towards two flat bands by _Toon, a rim light for the candy edge,
// then the fogged output.
const std::string MESH_FS_TEXT = std::string(R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform float uRim;
uniform float uToon;
uniform vec3 uEmission;
out vec4 oColor;
)") + FOGGED_OUTPUT +
                                 R"(
void main() {
    vec4 base = uColor * vColor * texture(uTex, vUv);
    vec3 col = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCamPos - vWorld);
        float wrap = dot(n, -uLightDir) * 0.5 + 0.5;
        float bands = smoothstep(0.42, 0.5, wrap) * 0.7 + 0.3 * wrap;
        float d = mix(wrap, bands, uToon);
        col = base.rgb * (uAmbient + uLightColor * d);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim;
        col += uRimColor * rim;
        vec3 h = normalize(v - uLightDir);
        col += uLightColor * pow(max(dot(n, h), 0.0), 48.0) * 0.18;
    }
    col += uEmission;
    oColor = FoggedOutput(col, base.a, vWorld);
}
)";
const char* const MESH_FS = MESH_FS_TEXT.c_str();

// Positions arrive already in world space, so there is no model matrix and vWorld is simply aPos,
// ready for the fog distance.
const char* const WORLD_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Nearly transparent texels are discarded before the fog, so they write neither colour nor depth.
// The fog block has to stand before main, which calls its function.
const std::string WORLD_FS_TEXT = std::string(R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
)") + FOGGED_OUTPUT +
                                  R"(
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (c.a < 0.004) discard;
    oColor = FoggedOutput(c.rgb, c.a, vWorld);
}
)";
const char* const WORLD_FS = WORLD_FS_TEXT.c_str();

// One triangle over the screen; the colour follows the height of the view ray.
const char* const SKY_VS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes and takes the direction between them, so the
// camera's position drops out. The power 0.55 makes the colour change fastest at the horizon: a
// ray with dir.y = 0.1 is already about 28% of the way to uTop.
const char* const SKY_FS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = dir.y;
    vec3 col = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.55)) : mix(uHorizon, uBottom, pow(-t, 0.55));
    oColor = vec4(col, 1.0);
}
)";

// Canvas pixels have y pointing down while clip space has it up, hence the flipped y. On an 800 by
// 600 canvas (0, 0) lands at (-1, 1) and (800, 600) at (1, -1). Neither side of uCanvas may be
// zero.
const char* const UI_VS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPos.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

const char* const UI_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTex, vUv);
}
)";

}  // namespace engine::shaders
