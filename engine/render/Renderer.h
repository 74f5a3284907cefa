#pragma once
// Draws the frame in the Render phase (Order 1000): the sky, every enabled MeshRenderer of
// active objects seen by Camera::main() (opaque first, then glass and glow back to front with
// ropes, trails, particles, sprites and text), then the UI draw list on top. The picture goes
// to an offscreen target first, so the last frame can be read back (screenshots) at any time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/render/FramePlan.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Window;
class Camera;

struct RendererOptions {
    // Multisampling: 0 picks 4 on a GPU and 1 on a software rasteriser (llvmpipe), where 4x
    // costs about three times the frame; 1 is off.
    int msaaSamples = 0;
};

class Renderer final : public Subsystem {
public:
    // With no window the renderer only plans frames (benchmarks); it never touches GL then.
    explicit Renderer(Window* window = nullptr, RendererOptions options = {});
    ~Renderer() override;

    int Order() const override { return 1000; }
    // Draws and presents; skipped while the window is minimised.
    void Render() override;
    // Draws into the offscreen target without presenting it.
    void DrawFrame();
    // The CPU half of a frame for this camera (no GL); DrawFrame runs it.
    const FramePlan& PrepareFrame(const Camera& camera);

    // The UI drawn over the scene each frame, until replaced; null for none. Vertex positions
    // are in pixels of `canvasSize` (zero: the window's pixels), which is stretched over the
    // window. The list must stay alive while set.
    void SetUIDrawList(const UIDrawList* list, Vec2 canvasSize = Vec2(0.f));

    // The last drawn frame, rows top to bottom (empty before the first frame).
    Image ReadPixels() const;
    // Writes the last drawn frame as a PNG; false (and a logged reason) when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    // Changes multisampling from the next frame (0: automatic, as in RendererOptions).
    void SetMsaaSamples(int samples) { m_options.msaaSamples = samples; }

    const FrameStats& stats() const { return m_plan.stats; }
    const FramePlan& plan() const { return m_plan; }
    Window* window() const { return m_window; }

private:
    struct Gl;
    void DrawScene(const Camera& camera);
    void DrawUI(int width, int height);
    Window* m_window;
    RendererOptions m_options;
    FramePlan m_plan;
    const UIDrawList* m_ui = nullptr;
    Vec2 m_uiCanvas{0.f};
    std::unique_ptr<Gl> m_gl;
};

}  // namespace engine
