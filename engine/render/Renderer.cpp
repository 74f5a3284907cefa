/*
 * Draws a frame with OpenGL into an offscreen target, then copies it to the window. DrawFrame
 * creates the GL objects on first use, clears the target, draws the scene through the main camera
 * if there is one, and lays the UI on top. What to draw comes from the frame plan, rebuilt from
 * the camera each time the scene is drawn, and from the UI list set beforehand. The GL handles
 * belong to one context generation and are made anew when it changes. The finished picture stays
 * in the plain target, where ReadPixels and SaveScreenshot find it.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <stb/stb_image_write.h>

#include <map>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/Window.h"

namespace engine {

// Everything that lives in the GL context.
struct Renderer::Gl {
    // The context these handles belong to. The destructor frees them only while this still matches
    // the window's generation.
    uint32_t generation = 0;
    GlProgram mesh, world, sky, ui;
    // Carries no attributes. The sky is drawn without vertex buffers, but a core profile still
    // wants a vertex array bound.
    GLuint emptyVao = 0;
    GLuint worldVao = 0, worldVbo = 0, worldIbo = 0;
    // Allocated capacity of the buffers, not the bytes in use; Stream updates it.
    size_t worldVboBytes = 0, worldIboBytes = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboBytes = 0, uiIboBytes = 0;
    // Multisampled scene target, resolved into a plain one that screenshots read.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    // `samples` is the count after the driver's limit, `requestedSamples` the one before it.
    // EnsureTargets compares the latter, or a limit below the request would rebuild the targets
    // each frame.
    int width = 0, height = 0, samples = 0, requestedSamples = 0;
    bool softwareRaster = false;
    // True once the current targets hold a finished picture.
    bool hasFrame = false;
    int framesSinceSweep = 0;
    struct Texture {
        // Weak, so the cache does not keep an image alive.
        std::weak_ptr<const Image> image;
        GLuint id = 0;
        uint32_t version = 0;
    };
    // Keyed by address, which a new image may take over after the old one is freed; TextureOf uses
    // the weak pointer to tell them apart.
    std::map<const Image*, Texture> textures;

    ~Gl() {
        // In a new context the same numbers may name other objects, so deleting them there could
        // destroy those.
        if (generation != Window::ContextGeneration()) return;  // the context is gone already
        for (auto& [_, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &worldVao);
        glDeleteVertexArrays(1, &uiVao);
        GLuint buffers[] = {worldVbo, worldIbo, uiVbo, uiIbo};
        glDeleteBuffers(4, buffers);
        ReleaseTargets();
    }
    void ReleaseTargets() {
        // GL ignores the name 0 in these calls, so targets that were never created need no check.
        GLuint fbos[] = {msFbo, fbo};
        glDeleteFramebuffers(2, fbos);
        GLuint rbs[] = {msColor, msDepth, depth};
        glDeleteRenderbuffers(3, rbs);
        glDeleteTextures(1, &color);
        msFbo = msColor = msDepth = fbo = color = depth = 0;
    }
    void EnsureTargets(int w, int h, int wantSamples) {
        // Zero or less means automatic: 1 sample on a software rasteriser, where multisampling
        // costs CPU time, and 4 otherwise.
        if (wantSamples <= 0) wantSamples = softwareRaster ? 1 : 4;
        if (w == width && h == height && fbo && wantSamples == requestedSamples) return;
        requestedSamples = wantSamples;
        ReleaseTargets();
        width = w;
        height = h;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::min(wantSamples, static_cast<int>(maxSamples));
        // With a single sample msFbo stays 0, and DrawFrame then draws straight into the plain
        // target.
        if (samples > 1) {
            glGenFramebuffers(1, &msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glGenRenderbuffers(1, &msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                throw std::runtime_error("the multisampled scene target is incomplete");
        }
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        // The plain target needs its own depth buffer for the case where the scene is drawn into
        // it directly.
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the scene target is incomplete");
        // The new storage has undefined contents, so ReadPixels must wait for the next completed
        // frame.
        hasFrame = false;
    }
    // The GL texture of an image, uploaded again when its version moved.
    GLuint TextureOf(const std::shared_ptr<const Image>& image) {
        // A null image stands for the white one, so draws without a texture go through the same
        // shader path.
        const std::shared_ptr<const Image>& img = image ? image : WhiteImage();
        // Creates an entry with id 0 for an image not seen before.
        Texture& t = textures[img.get()];
        // True for a new entry, and for one whose image died and whose address now belongs to
        // another. The GL texture name is kept and its contents are replaced.
        const bool stale = t.image.expired() || t.image.lock() != img;
        if (t.id && !stale && t.version == img->version) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        t.image = img;
        t.version = img->version;
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Rows are handed over tightly packed, whatever alignment was set before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img->pixels.data());
        // Has to follow the upload, since the mip levels are made from level 0 and the minifying
        // filter below reads them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t.id;
    }
    // Frees the textures of images that are gone (a label's old atlas, a replaced sprite).
    void SweepTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            // Expired entries are safe to drop between draws; erase returns the next iterator, so
            // the loop advances itself only in the other branch.
            if (it->second.image.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    static const std::shared_ptr<const Image>& WhiteImage() {
        // Held for the rest of the program, so its cache entry does not expire and is not swept.
        static const std::shared_ptr<const Image> white = TextureLibrary::White();
        return white;
    }
    // Streams `bytes` into a buffer, growing it by doubling so steady frames do not reallocate.
    static void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
        // An index buffer's binding is stored in the bound vertex array, so callers bind the
        // matching one before streaming indices.
        glBindBuffer(target, buffer);
        if (bytes > capacity) {
            // With a capacity of 1000, a request for 1200 bytes allocates 2000 and one for 5000
            // allocates 5000. New storage starts empty, which is fine because the whole content is
            // written next.
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

namespace {
// Sets blending and depth writes together. Blended surfaces are still tested against depth but do
// not write it, so they cannot hide what is drawn behind them later.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Alpha gets its own factors so that coverage adds up: 0.5 over 1 gives 0.5 + 0.5 = 1,
        // where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Describes consecutive float attributes at locations 0, 1, 2 and so on, for the vertex array and
// array buffer bound at the time. Sizes {3, 2, 4} start at bytes 0, 12 and 20, so the vertex
// struct must have its members in that order without gaps.
void SetVertexLayout(const int* sizes, int count, GLsizei stride) {
    size_t offset = 0;
    for (int a = 0; a < count; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
}
}  // namespace

Renderer::Renderer(Window* window, RendererOptions options) : m_window(window), m_options(options) {}

// Defined here, where Gl is a complete type and can be destroyed.
Renderer::~Renderer() = default;

void Renderer::SetUIDrawList(const UIDrawList* list, Vec2 canvasSize) {
    // Only the pointer is kept, so the list must stay alive for as long as frames are drawn with
    // it. Null turns the UI off.
    m_ui = list;
    m_uiCanvas = canvasSize;
}

const FramePlan& Renderer::PrepareFrame(const Camera& camera) {
    // The returned reference is to the renderer's own plan, which the next call overwrites.
    m_plan.Build(camera);
    return m_plan;
}

void Renderer::Render() {
    if (!m_window || m_window->minimised()) return;
    DrawFrame();
    m_window->SwapBuffers();
}

void Renderer::DrawFrame() {
    if (!m_window) return;
    if (!m_gl || m_gl->generation != Window::ContextGeneration()) {
        // Makes the old object's destructor, run by the assignment below, skip its GL calls.
        if (m_gl) m_gl->generation = 0;  // its context died: forget the handles
        m_gl = std::make_unique<Gl>();
        Gl& g = *m_gl;
        g.generation = Window::ContextGeneration();
        g.mesh = GlProgram("mesh", shaders::MESH_VS, shaders::MESH_FS);
        g.world = GlProgram("world", shaders::WORLD_VS, shaders::WORLD_FS);
        g.sky = GlProgram("sky", shaders::SKY_VS, shaders::SKY_FS);
        g.ui = GlProgram("ui", shaders::UI_VS, shaders::UI_FS);
        const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string name = rendererName ? rendererName : "";
        // Known names of software rasterisers; the flag only affects the automatic sample count.
        g.softwareRaster = name.find("llvmpipe") != std::string::npos ||
                           name.find("softpipe") != std::string::npos ||
                           name.find("Software") != std::string::npos;
        glGenVertexArrays(1, &g.emptyVao);
        const int worldSizes[3] = {3, 2, 4};
        glGenVertexArrays(1, &g.worldVao);
        glGenBuffers(1, &g.worldVbo);
        glGenBuffers(1, &g.worldIbo);
        glBindVertexArray(g.worldVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.worldVbo);
        // The vertex array remembers this index buffer, so later draws need to bind only the
        // array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.worldIbo);
        SetVertexLayout(worldSizes, 3, sizeof(WorldVertex));
        const int uiSizes[3] = {2, 2, 4};
        glGenVertexArrays(1, &g.uiVao);
        glGenBuffers(1, &g.uiVbo);
        glGenBuffers(1, &g.uiIbo);
        glBindVertexArray(g.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
        SetVertexLayout(uiSizes, 3, sizeof(UIVertex));
        glBindVertexArray(0);
    }
    Gl& g = *m_gl;
    const int w = m_window->width(), h = m_window->height();
    // Comes before DrawScene, which builds its plan from the camera.
    Camera::SetTargetSize(w, h);
    g.EnsureTargets(w, h, m_options.msaaSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, g.msFbo ? g.msFbo : g.fbo);
    glViewport(0, 0, w, h);
    // Clearing obeys the scissor test and the write masks, so whatever the last frame left is
    // undone first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    Camera* camera = Camera::main();
    const RenderSettings& rs = RenderSettings::Current();
    // Used for a skybox camera too, and when there is no main camera at all.
    Vec4 clear = rs.SkyHorizon();
    if (camera && camera->clearFlags == CameraClearFlags::SolidColor) clear = camera->backgroundColor;
    glClearColor(clear.x, clear.y, clear.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_plan.stats.drawCalls = 0;
    if (camera) DrawScene(*camera);
    DrawUI(w, h);

    // Resolves the samples into the plain target. The window gets its copy from there rather than
    // directly, so the picture remains readable after the buffers are swapped.
    if (g.msFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.hasFrame = true;
    // Sweeping walks the whole cache, so it runs once in 300 frames, about every 5 seconds at 60
    // frames per second.
    if (++g.framesSinceSweep >= 300) {
        g.framesSinceSweep = 0;
        g.SweepTextures();
    }
}

void Renderer::DrawScene(const Camera& camera) {
    Gl& g = *m_gl;
    const RenderSettings& rs = RenderSettings::Current();
    PrepareFrame(camera);
    const FramePlan& plan = m_plan;
    const Mat4& viewProj = plan.view.viewProjection;
    // Zero density gives exp(0) = 1, full visibility, so fog is switched off without a second
    // shader.
    const float fogDensity = rs.fog ? rs.fogDensity : 0.f;

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // The sky goes first and leaves the depth buffer untouched, so anything drawn afterwards
        // covers it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        g.sky.Use();
        // Lets the shader turn a screen position back into a direction in the world.
        g.sky.Set("uInvViewProj", glm::inverse(viewProj));
        g.sky.Set("uTop", Vec3(rs.SkyTop()));
        g.sky.Set("uHorizon", Vec3(rs.SkyHorizon()));
        g.sky.Set("uBottom", Vec3(rs.SkyBottom()));
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_plan.stats.drawCalls;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind counter-clockwise seen from outside in the world; the mirror into GL's view
    // space turns that clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);

    g.mesh.Use();
    g.mesh.Set("uViewProj", viewProj);
    g.mesh.Set("uTex", 0);
    g.mesh.Set("uLightDir", Normalize(rs.lightDirection));
    g.mesh.Set("uLightColor", Vec3(rs.lightColor) * rs.lightIntensity);
    g.mesh.Set("uAmbient", Vec3(rs.ambientLight));
    g.mesh.Set("uCamPos", plan.view.position);
    g.mesh.Set("uFogColor", Vec3(rs.fogColor));
    g.mesh.Set("uFogDensity", fogDensity);

    const Material* lastMaterial = nullptr;
    uint32_t lastVersion = 0;
    const Mesh* lastMesh = nullptr;
    const auto drawMesh = [&](const MeshDraw& d) {
        // Material state is set again only when the material or its version changes, so an edit
        // between two draws with the same material is still noticed.
        if (d.material != lastMaterial || d.material->version() != lastVersion) {
            const Material& m = *d.material;
            const bool lit = m.shader == ShaderKind::Lit || m.shader == ShaderKind::Transparent;
            g.mesh.Set("uColor", m.GetColor("_Color"));
            g.mesh.Set("uLit", lit ? 1 : 0);
            g.mesh.Set("uAdditive", m.shader == ShaderKind::Additive ? 1 : 0);
            // The default rim applies to lit materials only; others get one just when they set it
            // themselves.
            g.mesh.Set("uRim", m.GetFloat("_Rim", lit ? 0.22f : 0.f));
            g.mesh.Set("uRimColor", Vec3(m.GetColor("_RimColor", Vec4(1.f))));
            g.mesh.Set("uToon", m.GetFloat("_Toon", 0.4f));
            g.mesh.Set("uEmission", Vec3(m.GetColor("_EmissionColor", Vec4(0.f))));
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(m.GetTexture("_MainTex")));
            if (m.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            lastMaterial = d.material;
            lastVersion = m.version();
        }
        if (d.mesh != lastMesh) {
            glBindVertexArray(d.mesh->GpuVertexArray());
            lastMesh = d.mesh;
        }
        g.mesh.Set("uModel", d.model);
        g.mesh.Set("uNormalMat", d.normalMatrix);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
        ++m_plan.stats.drawCalls;
    };

    // Opaque meshes write depth, which the blended draws further down are tested against.
    SetBlend(BlendMode::Opaque);
    for (const MeshDraw& d : plan.opaque) drawMesh(d);

    // Dynamic geometry: one upload for the frame.
    const GeometryBuffer& geo = plan.geometry;
    Gl::Stream(GL_ARRAY_BUFFER, g.worldVbo, g.worldVboBytes, geo.vertices.data(),
               geo.vertices.size() * sizeof(WorldVertex));
    // Must come before the index upload. A mesh's vertex array may still be bound here, and
    // streaming would replace its index buffer with this one.
    glBindVertexArray(g.worldVao);
    Gl::Stream(GL_ELEMENT_ARRAY_BUFFER, g.worldIbo, g.worldIboBytes, geo.indices.data(),
               geo.indices.size() * sizeof(uint32_t));
    const auto drawBatch = [&](const GeometryBatch& b) {
        // Program and vertex array are bound again for each batch, because a mesh may have been
        // drawn in between.
        g.world.Use();
        glBindVertexArray(g.worldVao);
        g.world.Set("uAdditive", b.blend == BlendMode::Additive ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, g.TextureOf(b.texture));
        // GL takes a byte offset into the index buffer: a first index of 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++m_plan.stats.drawCalls;
    };
    // Uniforms stay with their program, so setting these once serves all batches of the frame.
    g.world.Use();
    g.world.Set("uViewProj", viewProj);
    g.world.Set("uTex", 0);
    g.world.Set("uCamPos", plan.view.position);
    g.world.Set("uFogColor", Vec3(rs.fogColor));
    g.world.Set("uFogDensity", fogDensity);
    glDisable(GL_CULL_FACE);  // ribbons and billboards are seen from either side
    for (uint32_t i : plan.opaqueBatches) drawBatch(geo.batches[i]);

    // Meshes and batches are drawn in the plan's order, switching between the two programs as
    // needed. Without depth writes this order decides what ends up on top.
    for (const BlendedDraw& b : plan.blended) {
        if (b.isMesh) {
            const MeshDraw& d = plan.transparentMeshes[b.index];
            SetBlend(d.material->shader == ShaderKind::Additive ? BlendMode::Additive : BlendMode::Alpha);
            g.mesh.Use();
            // A batch may have changed the vertex array, texture and culling since the last mesh.
            // Forgetting both makes drawMesh set them all again.
            lastMesh = nullptr;
            lastMaterial = nullptr;
            drawMesh(d);
        } else {
            const GeometryBatch& batch = geo.batches[b.index];
            SetBlend(batch.blend);
            glDisable(GL_CULL_FACE);
            drawBatch(batch);
        }
    }
    // Turns depth writes back on and blending off for whatever draws next.
    SetBlend(BlendMode::Opaque);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::DrawUI(int width, int height) {
    if (!m_ui || m_ui->indices.empty()) return;
    Gl& g = *m_gl;
    // Without a canvas size, UI coordinates are taken as window pixels. This also keeps the
    // divisions below away from zero.
    const Vec2 canvas = (m_uiCanvas.x > 0.f && m_uiCanvas.y > 0.f)
                            ? m_uiCanvas
                            : Vec2(static_cast<float>(width), static_cast<float>(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.ui.Use();
    g.ui.Set("uCanvas", canvas);
    g.ui.Set("uTex", 0);
    // Bound before streaming, so the index buffer is attached to the UI's own vertex array.
    glBindVertexArray(g.uiVao);
    Gl::Stream(GL_ARRAY_BUFFER, g.uiVbo, g.uiVboBytes, m_ui->vertices.data(),
               m_ui->vertices.size() * sizeof(UIVertex));
    Gl::Stream(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo, g.uiIboBytes, m_ui->indices.data(),
               m_ui->indices.size() * sizeof(uint32_t));
    glActiveTexture(GL_TEXTURE0);
    // Canvas to window scale: a canvas 1920 wide in a window of 960 gives 0.5. The axes are scaled
    // independently.
    const float sx = static_cast<float>(width) / canvas.x, sy = static_cast<float>(height) / canvas.y;
    for (const UIDrawBatch& b : m_ui->batches) {
        if (b.indexCount == 0) continue;
        if (b.firstIndex + b.indexCount > m_ui->indices.size())
            break;  // a malformed list draws what is valid
        // A clip rectangle without width or height means the batch is not clipped.
        if (b.clip.z > 0.f && b.clip.w > 0.f) {
            // Canvas pixels, y down, to GL's window pixels, y up.
            glEnable(GL_SCISSOR_TEST);
            // GL wants the lower edge measured from the bottom. At scale 1 and height 600, a clip
            // at y = 100 that is 50 high starts at 600 - 150 = 450.
            const float x0 = b.clip.x * sx, y0 = static_cast<float>(height) - (b.clip.y + b.clip.w) * sy;
            glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(y0)),
                      static_cast<GLsizei>(std::ceil(b.clip.z * sx)),
                      static_cast<GLsizei>(std::ceil(b.clip.w * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, g.TextureOf(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++m_plan.stats.drawCalls;
    }
    // Blits obey the scissor test too, so leaving it on would crop the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

Image Renderer::ReadPixels() const {
    Image img;
    // An empty image tells the caller that there is no picture: nothing drawn yet, targets just
    // rebuilt, or the context replaced.
    if (!m_gl || !m_gl->hasFrame || m_gl->generation != Window::ContextGeneration()) return img;
    img.width = m_gl->width;
    img.height = m_gl->height;
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    // Reads the resolved target, since glReadPixels cannot read a multisampled one. The context
    // must be current.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_gl->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom-up; images here run top-down.
    const size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With a height of 5 it swaps 0 with 4 and 1 with 3, and the
    // middle row stays.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = &img.pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &img.pixels[static_cast<size_t>(img.height - 1 - y) * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the picture is opaque
    return img;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    const Image img = ReadPixels();
    if (img.pixels.empty()) {
        Log::Warn("screenshot ", path, ": no frame has been drawn");
        return false;
    }
    // The last argument is the length of a row in bytes; a result of 0 means the write failed.
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.pixels.data(), img.width * 4)) {
        Log::Warn("screenshot ", path, ": cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
