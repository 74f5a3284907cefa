// Every track template in one picture, written to build/track_templates.png for a person to look
// at: slides, hoops, pads, bombs, walls, hook points, coins and the finish on a plain track.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/GameConfig.h"
#include "game/track/GrabConfig.h"
#include "game/track/HoopV2.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

std::string TrackShotPath(const char* file) {
    return (std::filesystem::path(TETHERDASH_BINARY).parent_path() / file).string();
}

struct TrackPlaced {
    const char* name;
    Vec3 position;
    float yaw;
};

}  // namespace

TEST_F(RenderTest, TrackTemplatesScreenshot) {
    m_renderer->SetMsaaSamples(4);
    Assets& assets = m_rt->assets();
    Camera* cam = MakeCamera(Vec3(0, 34.f, -30), Vec3(0, 0.f, 12));
    MakeShape("roundedBox", Vec3(0, -0.5f, 20), assets.Load<Material>("materials/Track"))
        ->transform()
        ->SetLocalScale(Vec3(40, 1, 70));

    const std::vector<TrackPlaced> row = {
        {"Coin", Vec3(-2.5f, 1.5f, -8), 0},      {"CoinGrabResource", Vec3(0, 1.5f, -8), 0},
        {"FlyingCoin", Vec3(2.5f, 1.5f, -8), 0}, {"Hoop", Vec3(-5, 2.6f, 0), 0},
        {"HoopV2", Vec3(1, 2.6f, 0), 0},         {"Trampoline", Vec3(6, 0, 0), 0},
        {"Bomb", Vec3(-5, 1.2f, 8), 0},          {"GlassWall", Vec3(0, 0, 8), 0},
        {"RBObstacle", Vec3(5, 0.8f, 8), 0},     {"RedWall", Vec3(-4, 0, 16), 0},
        {"WallGap", Vec3(5, 0, 16), 0},          {"BeltInteraction", Vec3(-6, 0.3f, 24), 0},
        {"HingeWheel", Vec3(0, 0, 24), 0},       {"Hanger", Vec3(5, 2.5f, 24), 0},
        {"HardStopFinish", Vec3(0, 0, 36), 0},   {"InteractionArea", Vec3(0, 0, 30), 0},
        {"WaterSlide", Vec3(-10, 0, -6), 0},     {"DefaultSlide", Vec3(9.5f, 0, 2), 0},
    };
    for (const TrackPlaced& p : row) {
        GameObject* go = Instantiate(*assets.LoadTemplate(std::string("templates/track/") + p.name),
                                     p.position, EulerToQuat(Vec3(0, p.yaw, 0)));
        if (auto* body = go->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    }

    // A coin line rising over the pad, and a hoop with its own count.
    GameObject* line =
        Instantiate(*assets.LoadTemplate("templates/track/CoinLine"), Vec3(6, 1.5f, -4), QuatIdentity());
    line->GetComponent<GrabConfig>()->Init(*assets.Load<GameConfig>("config/GameConfig"));
    for (HoopV2* hoop : m_rt->FindObjectsOfType<HoopV2>()) {
        hoop->CoinsToProvide = 12;
        hoop->Init();
    }
    for (int frame = 0; frame < 3; ++frame) m_rt->Frame(1.f / 60.f);
    const Image img = m_renderer->ReadPixels();
    ASSERT_TRUE(m_renderer->SaveScreenshot(TrackShotPath("track_templates.png")));

    // The lying coin reads as gold: warm, bright, red and green well above blue.
    int x = 0, y = 0;
    ScreenPixel(*cam, Vec3(-2.5f, 1.5f, -8), x, y);
    const Rgb c = PixelAt(img, x, y);
    EXPECT_GT(c.r, 150) << c.r << "," << c.g << "," << c.b;
    EXPECT_GT(c.g, 100);
    EXPECT_LT(c.b, c.g - 40);
}
