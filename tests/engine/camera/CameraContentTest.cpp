/*
 * Builds camera objects from inline JSON templates and checks that numbers, enum names and
 * references arrive in the components. The first test then runs one frame, so the loaded follow
 * settings must also move the main camera. The second expects a bad enum name to make Instantiate
 * throw an error that names the field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"

using namespace engine;

// Scenes set the rig up from JSON: the follow target is a path in the same tree.
TEST(CameraContent, RigSetUpFromATemplateDrivesTheMainCamera) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    rt.AddSubsystem(std::make_unique<CameraRig>());
    // Zero position damping lets the camera reach its offset within the first frame, and zero
    // noise amplitude leaves the pose undisturbed, so the position below can be compared exactly.
    const Template t("test/cameras.json", nlohmann::json::parse(R"({
        "name": "Root",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "components": [{"type": "CameraBrain", "m_DefaultBlend": {"m_Style": "Linear", "m_Time": 0.5}}]},
            {"name": "Ball", "position": [0, 0, 20]},
            {"name": "Default",
             "components": [
                {"type": "VirtualCamera", "m_Priority": 12, "m_Follow": "Ball", "m_BindingMode": "WorldSpace",
                 "m_FollowOffset": [0, 4, -9], "m_Damping": [0, 0, 0], "m_AimMode": "SameAsFollowTarget",
                 "m_AimDamping": 0.25, "m_FieldOfView": 55},
                {"type": "CameraNoise", "m_AmplitudeGain": 0, "m_FrequencyGain": 2}]}
        ]
    })"));
    GameObject* root = Instantiate(t);
    auto* cam = root->transform()->Find("Default")->gameObject()->GetComponent<VirtualCamera>();
    // Asserted rather than expected because the next lines dereference it.
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->priority(), 12);
    EXPECT_EQ(cam->aimMode(), CameraAimMode::SameAsFollowTarget);
    EXPECT_EQ(cam->aimDamping(), 0.25f);
    EXPECT_EQ(cam->fieldOfView(), 55.f);
    auto* brain = root->transform()->Find("Main Camera")->gameObject()->GetComponent<CameraBrain>();
    EXPECT_EQ(brain->defaultBlend().m_Style, CameraBlendStyle::Linear);
    EXPECT_EQ(cam->gameObject()->GetComponent<CameraNoise>()->frequencyGain(), 2.f);

    rt.Frame(1.f / 60);
    // Ball at (0, 0, 20) plus the world-space offset (0, 4, -9).
    EXPECT_EQ(brain->transform()->position(), Vec3(0.f, 4.f, 11.f));
}

TEST(CameraContent, UnknownEaseNamesTheField) {
    // The error is provoked on purpose, so logging is off until the end of the test.
    Log::SetLevel(LogLevel::Off);
    Runtime rt;
    const Template t("test/bad.json", nlohmann::json::parse(R"({
        "name": "Main Camera", "components": [{"type": "CameraBrain", "m_DefaultBlend": {"m_Style": "Wobbly"}}]
    })"));
    try {
        Instantiate(t);
        ADD_FAILURE() << "accepted an unknown ease";
    } catch (const ContentError& e) {
        // Only the field path is required, which leaves the rest of the wording free to change.
        EXPECT_NE(std::string(e.what()).find("m_DefaultBlend/m_Style"), std::string::npos) << e.what();
    }
    Log::SetLevel(LogLevel::Info);
}
