/*
 * Gives render tests their setup and the helpers to draw something and check its pixels. A test
 * places a camera and shapes, calls Frame to draw and read back an image, then finds a point with
 * ScreenPixel and compares colours through PixelAt and Distance. The runtime is torn down after
 * each test while the window stays.
 */
#pragma once
// A shared offscreen window (one GL context for the whole program) and a fresh runtime with a
// renderer per test. A machine without a working GL driver fails every test loudly instead of
// passing on a black frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Four bytes per pixel, row after row, with the fourth left out: in an image 100 wide, (3, 2)
// starts at byte 812. x and y must lie inside the image, as nothing here checks them.
inline Rgb PixelAt(const engine::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

// Sum of the channel differences: (10, 20, 30) against (12, 15, 30) gives 7.
inline int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class RenderTest : public ::testing::Test {
protected:
    static engine::Window* SharedWindow(std::string& error) {
        static std::unique_ptr<engine::Window> window;
        static std::string failure;
        static bool tried = false;
        if (!tried) {
            // Set before the attempt, so a failed window is not tried again: later tests get null
            // and the stored message at once.
            tried = true;
            try {
                engine::WindowOptions o;
                o.vsync = false;
                window = std::make_unique<engine::Window>(o);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
        error = failure;
        return window.get();
    }

    void SetUp() override {
        std::string error;
        m_window = SharedWindow(error);
        // A fatal failure here skips the test body, but TearDown still runs; m_rt is then empty
        // and resetting it does nothing.
        ASSERT_NE(m_window, nullptr) << "no GL context, so nothing can be drawn: " << error;
        engine::RenderSettings::Reset();
        m_rt = std::make_unique<engine::Runtime>();
        engine::RendererOptions ro;
        m_renderer = m_rt->AddSubsystem(std::make_unique<engine::Renderer>(m_window, ro));
    }
    void TearDown() override {
        // Destroys the runtime before the settings go back to their defaults, so a test's changes
        // do not reach the next one.
        m_rt.reset();
        engine::RenderSettings::Reset();
    }

    // A camera at `position` looking at `target`, tagged MainCamera.
    engine::Camera* MakeCamera(const engine::Vec3& position, const engine::Vec3& target) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        return go->AddComponent<engine::Camera>();
    }
    // The mesh name also names the object. The scale is uniform; a caller wanting a stretched
    // shape overwrites it with SetLocalScale.
    engine::MeshRenderer* MakeShape(const std::string& mesh, const engine::Vec3& position,
                                    std::shared_ptr<engine::Material> material, float scale = 1.f) {
        auto* go = engine::GameObject::Create(mesh);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(engine::Vec3(scale));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    static std::shared_ptr<engine::Material> Colored(const engine::Vec4& c,
                                                     engine::ShaderKind kind = engine::ShaderKind::Lit) {
        // A new material per call, so recolouring one shape leaves the others alone.
        auto m = std::make_shared<engine::Material>(kind);
        m->SetColor("_Color", c);
        return m;
    }
    // Runs one frame and reads it back.
    engine::Image Frame() {
        m_rt->Frame(1.f / 60.f);
        engine::Image img = m_renderer->ReadPixels();
        EXPECT_EQ(img.width, m_window->width());
        return img;
    }
    // A world point's pixel in the window.
    static void ScreenPixel(const engine::Camera& cam, const engine::Vec3& world, int& x, int& y) {
        // Screen points come in reference units and are rescaled to the real target: half of
        // REFERENCE_WIDTH becomes half of targetWidth. The result is not clamped to the image.
        const engine::Vec3 s = cam.WorldToScreenPoint(world);
        x = static_cast<int>(s.x / engine::Camera::REFERENCE_WIDTH *
                             static_cast<float>(engine::Camera::targetWidth()));
        y = static_cast<int>(s.y / engine::Camera::REFERENCE_HEIGHT *
                             static_cast<float>(engine::Camera::targetHeight()));
    }

    // Borrowed from the static in SharedWindow, so the fixture must not delete it.
    engine::Window* m_window = nullptr;
    std::unique_ptr<engine::Runtime> m_rt;
    // Handed over to m_rt in SetUp, so use it only while m_rt lives.
    engine::Renderer* m_renderer = nullptr;
};

}  // namespace rendertest
