// The checkpoint gate before and after the player passes, written to build/checkpoint_gate.png
// for a person to look at; the waiting plane and the raised flags read in their colours.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/race/Checkpoint.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

TEST_F(RenderTest, CheckpointGateScreenshot) {
    m_renderer->SetMsaaSamples(4);
    Assets& assets = m_rt->assets();
    Camera* cam = MakeCamera(Vec3(0, 5.f, -24), Vec3(0, 2.5f, 0));
    MakeShape("roundedBox", Vec3(0, -0.5f, 0), assets.Load<Material>("materials/Track"))
        ->transform()
        ->SetLocalScale(Vec3(30, 1, 40));
    const auto gate = assets.LoadTemplate("templates/race/Checkpoint");
    GameObject* waiting = Instantiate(*gate, Vec3(-3.f, 0, 0), QuatIdentity());
    GameObject* passed = Instantiate(*gate, Vec3(3.f, 0, 0), QuatIdentity());
    waiting->transform()->SetLocalScale(Vec3(0.32f));
    passed->transform()->SetLocalScale(Vec3(0.32f));
    passed->GetComponent<Checkpoint>()->ActivateCheckpoint();

    for (int frame = 0; frame < 40; ++frame) m_rt->Frame(1.f / 60.f);
    const Image img = m_renderer->ReadPixels();
    ASSERT_TRUE(m_renderer->SaveScreenshot(
        (std::filesystem::path(TETHERDASH_BINARY).parent_path() / "checkpoint_gate.png").string()));

    // The waiting gate's plane is a cyan veil over the track; the passed gate has none.
    int x = 0, y = 0;
    ScreenPixel(*cam, Vec3(-3.f, 0.5f, 0), x, y);
    const Rgb veil = PixelAt(img, x, y);
    ScreenPixel(*cam, Vec3(3.f, 0.5f, 0), x, y);
    const Rgb open = PixelAt(img, x, y);
    EXPECT_GT(veil.b, open.b + 20) << veil.r << "," << veil.g << "," << veil.b << " / " << open.b;
    // The passed gate's flag flies at the top of its pole, pink.
    ScreenPixel(*cam, Vec3(3.f - 4.f * 0.32f + 0.75f * 0.32f, 5.8f * 0.32f - 0.5f * 0.32f, 0), x, y);
    const Rgb flag = PixelAt(img, x, y);
    EXPECT_GT(flag.r, flag.g + 60) << flag.r << "," << flag.g << "," << flag.b;
}
