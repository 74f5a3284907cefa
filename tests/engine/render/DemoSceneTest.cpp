#include <filesystem>

#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// A small race-like scene written to build/render_demo.png, for a person to look at.
TEST_F(RenderTest, DemoSceneScreenshot) {
    MakeCamera(Vec3(0, 5.5f, -9), Vec3(0, 1, 3));
    MakeShape("plane", Vec3(0, 0, 10), Colored(Vec4(0.45f, 0.82f, 0.38f, 1)), 1.f)->transform()->SetLocalScale(Vec3(1, 1, 4));
    MakeShape("sphere", Vec3(0, 1.2f, 0), Colored(Vec4(1.f, 0.25f, 0.3f, 1)), 1.2f);
    MakeShape("roundedBox", Vec3(-2.5f, 0.5f, 4), Colored(Vec4(1.f, 0.8f, 0.2f, 1)));
    MakeShape("cylinder", Vec3(2.5f, 1.f, 6), Colored(Vec4(0.3f, 0.6f, 1.f, 1)), 1.f);
    MakeShape("torus", Vec3(0, 2.5f, 8), Colored(Vec4(0.9f, 0.4f, 1.f, 1)), 2.f);
    MakeShape("cone", Vec3(-2, 0.5f, 10), Colored(Vec4(1.f, 0.55f, 0.1f, 1)));
    MakeShape("capsule", Vec3(2, 1, 12), Colored(Vec4(0.2f, 0.9f, 0.8f, 1)), 1.f);
    MakeShape("box", Vec3(0, 0.5f, 16), Colored(Vec4(0.95f, 0.95f, 1.f, 1)), 1.f);
    MakeShape("sphere", Vec3(1.5f, 1.5f, 2), Colored(Vec4(0.6f, 0.9f, 1.f, 0.35f), ShaderKind::Transparent), 1.5f);
    Frame();
    const std::string path = (std::filesystem::path(TETHERDASH_BINARY).parent_path() / "render_demo.png").string();
    ASSERT_TRUE(m_renderer->SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
