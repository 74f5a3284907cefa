#pragma once
// The GLSL 3.30 programs of the renderer: meshes (lit toon/rim and unlit), world-space dynamic
// geometry, the sky gradient and the UI.
namespace engine::shaders {

extern const char* const MESH_VS;
extern const char* const MESH_FS;
extern const char* const WORLD_VS;
extern const char* const WORLD_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;
extern const char* const UI_VS;
extern const char* const UI_FS;

}  // namespace engine::shaders
