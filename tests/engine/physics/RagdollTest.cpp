// The rag-doll: muscles hold a pinned figure in its pose against gravity, a free one goes limp, a
// dead one falls and stays down, walking swings the limbs, cone-twist limits hold and keep a yanked
// limb on its shoulder, and a rag-doll missing a bone's body or joint is refused.
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace ragdoll_test {

using namespace engine;

// A root block with a two-piece arm sticking out sideways: a shoulder on a cone-twist joint and
// a forearm on a hinge, the figure a rag-doll can hold or drop.
constexpr const char* ARM = R"({"name": "Doll", "components": [
    {"type": "Ragdoll", "m_MaxMotorImpulse": 800, "m_Bones": [
      {"Body": "Root"},
      {"Body": "Upper", "Joint": "Upper", "SwingAxis": [0, 0, 1], "WalkAngle": 30},
      {"Body": "Lower", "Joint": "Lower"}]}],
  "children": [
    {"name": "Root", "position": [0, 5, 0], "components": [
      {"type": "Rigidbody", "m_Mass": 10, "m_IsKinematic": true},
      {"type": "BoxCollider", "m_Size": [1, 1, 1]}]},
    {"name": "Upper", "position": [1.5, 5, 0], "rotation": [0, 0, 90], "components": [
      {"type": "Rigidbody", "m_Mass": 2},
      {"type": "CapsuleCollider", "m_Radius": 0.3, "m_Height": 2, "m_Direction": 1},
      {"type": "ConeTwistJoint", "m_ConnectedBody": "Root", "m_Anchor": [0, 1, 0], "m_TwistAxis": [0, 1, 0],
       "m_SwingSpan1": 80, "m_SwingSpan2": 80, "m_TwistSpan": 20}]},
    {"name": "Lower", "position": [3.5, 5, 0], "rotation": [0, 0, 90], "components": [
      {"type": "Rigidbody", "m_Mass": 1.5},
      {"type": "CapsuleCollider", "m_Radius": 0.25, "m_Height": 2, "m_Direction": 1},
      {"type": "HingeJoint", "m_ConnectedBody": "Upper", "m_Anchor": [0, 1, 0], "m_Axis": [1, 0, 0],
       "m_UseLimits": true, "m_MinAngle": -90, "m_MaxAngle": 90}]}]})";

struct RagdollTest : PhysicsFixture {
    GameObject* Build(const std::string& json) {
        const Template t("test/doll.json", nlohmann::json::parse(json));
        return Instantiate(t);
    }
    Ragdoll* Doll() {
        Ragdoll* doll = Build(ARM)->GetComponent<Ragdoll>();
        return doll;
    }
    static Vec3 Pos(Ragdoll* doll, const char* bone) { return doll->transform()->Find(bone)->position(); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.Frame(0.02f);
    }
};

// Posed outright the pinned bones are placed on the pose; with posing off the muscles alone hold
// the arm out. Either way free muscles let it hang and pinning it again brings it back.
struct RagdollPosing : RagdollTest, testing::WithParamInterface<bool> {};

TEST_P(RagdollPosing, PinnedMusclesHoldTheArmOutAndFreeOnesLetItHang) {
    Ragdoll* doll = Doll();
    ASSERT_EQ(doll->muscles().size(), 2u);
    doll->m_PoseOutright = GetParam();
    Run(2.f);
    for (const char* bone : {"Upper", "Lower"})
        EXPECT_EQ(doll->transform()->Find(bone)->GetComponent<Rigidbody>()->isKinematic(), GetParam()) << bone;
    // Held out sideways: the hand end stays within a unit of shoulder height.
    EXPECT_GT(Pos(doll, "Lower").y, 4.f);
    EXPECT_NEAR(Pos(doll, "Upper").x, 1.5f, 0.3f);

    for (const char* bone : {"Upper", "Lower"})
        doll->GetMuscle(doll->transform()->Find(bone)->GetComponent<Rigidbody>())->pinWeight = 0.f;
    Run(2.f);
    EXPECT_LT(Pos(doll, "Lower").y, 3.f);  // limp: it swung down
    // The root stays where it is held, and the joints keep the arm on it.
    EXPECT_EQ(Pos(doll, "Root"), Vec3(0, 5, 0));
    EXPECT_LT(glm::length(Pos(doll, "Upper") - Vec3(0.5f, 5, 0)), 1.4f);

    for (const char* bone : {"Upper", "Lower"})
        doll->GetMuscle(doll->transform()->Find(bone)->GetComponent<Rigidbody>())->pinWeight = 1.f;
    Run(3.f);
    EXPECT_GT(Pos(doll, "Lower").y, 4.f);  // pinned again, back up to the pose
}

INSTANTIATE_TEST_SUITE_P(Ragdoll, RagdollPosing, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Posed" : "OnMuscles"; });

TEST_F(RagdollTest, ADeadRagdollFallsAndStaysDown) {
    Box(Object("Floor", Vec3(0, -0.5f, 0)), Vec3(40, 1, 40));
    Ragdoll* doll = Doll();
    Run(0.5f);
    doll->SetState(RagdollState::Dead);
    EXPECT_FALSE(doll->root()->isKinematic());
    Run(4.f);
    EXPECT_LT(Pos(doll, "Root").y, 1.f);
    EXPECT_LT(Pos(doll, "Lower").y, 1.f);
    // Pins set afterwards change nothing: the dead stay dead.
    doll->GetMuscle(doll->transform()->Find("Upper")->GetComponent<Rigidbody>())->pinWeight = 1.f;
    doll->SetState(RagdollState::Alive);
    Run(2.f);
    EXPECT_EQ(doll->state(), RagdollState::Dead);
    EXPECT_LT(Pos(doll, "Lower").y, 1.f);
}

TEST_F(RagdollTest, WalkingSwingsALimbBothWaysAboutItsSwingAxis) {
    Ragdoll* doll = Doll();
    doll->m_GaitCyclesPerSecond = 0.5f;
    doll->SetWalking(true);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 200; ++i) {  // two strides
        rt.Frame(0.02f);
        const float y = Pos(doll, "Lower").y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 1.2f);  // a 30 degree swing either way lifts and drops the hand
}

TEST_F(RagdollTest, AConeTwistJointKeepsItsBodyInsideTheCone) {
    // A weight on a 30 degree cone under a fixed point, pushed sideways twice as hard as gravity.
    GameObject* weight = Object("Weight", Vec3(0, 8.5f, 0));
    Sphere(weight, 0.3f);
    auto* rb = weight->AddComponent<Rigidbody>();
    auto* joint = weight->AddComponent<ConeTwistJoint>();
    joint->SetAnchor(Vec3(0, 1.5f, 0));
    joint->SetLimits(30.f, 30.f, 10.f);
    for (int i = 0; i < 150; ++i) {
        rb->AddForce(Vec3(20.f, 0.f, 0.f));  // free, it would swing out to 64 degrees
        rt.Frame(0.02f);
    }
    const Vec3 hang = glm::normalize(weight->transform()->position() - Vec3(0, 10, 0));
    const float degrees = std::acos(glm::dot(hang, Vec3(0, -1, 0))) / DEG2RAD;
    EXPECT_GT(degrees, 20.f);  // it did swing out
    EXPECT_LT(degrees, 40.f);  // but not much past the cone (its limit gives a little under load)
    EXPECT_NEAR(glm::length(weight->transform()->position() - Vec3(0, 10, 0)), 1.5f, 0.1f);
}

TEST_F(RagdollTest, AViolentlyYankedLimbStaysOnItsShoulder) {
    Ragdoll* doll = Doll();
    Run(0.2f);
    Rigidbody* upper = doll->transform()->Find("Upper")->GetComponent<Rigidbody>();
    Rigidbody* lower = doll->transform()->Find("Lower")->GetComponent<Rigidbody>();
    for (Rigidbody* rb : {upper, lower}) doll->GetMuscle(rb)->pinWeight = 0.f;
    const Vec3 shoulder(0.5f, 5.f, 0.f);  // the root does not move
    float widest = 0.f;
    for (int i = 0; i < 60; ++i) {
        // A hook rope snapping taut on the hand: alone, the solver lets the shoulder part by ~0.6.
        if (i % 10 == 0) lower->AddForce(Vec3(0.f, -40.f, 60.f), ForceMode::Impulse);
        rt.Frame(0.02f);
        const Transform* t = upper->transform();
        widest = std::max(widest, glm::length(t->position() + t->rotation() * Vec3(0, 1, 0) - shoulder));
    }
    EXPECT_LT(widest, 0.08f);
}

TEST_F(RagdollTest, ADollMissingABoneOrAJointIsRefusedNamingTheField) {
    const std::pair<std::string, std::string> rows[] = {
        {R"({"Body": "Root"}, {"Joint": "Upper"})", "/m_Bones/1: expected Body to be set"},
        {R"({"Body": "Root"}, {"Body": "Upper"})", "/m_Bones/1: expected Joint to be set"},
        {R"({"Body": "Root"}, {"Body": "Upper", "Joint": null})", "/m_Bones/1/Joint"},
    };
    for (const auto& [bones, says] : rows) {
        SCOPED_TRACE(bones);
        std::string json = ARM;
        const size_t from = json.find("\"m_Bones\": [") + 12;
        const size_t to = json.find("]}]", from);
        json.replace(from, to - from, bones);
        try {
            Build(json);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("test/doll.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

}  // namespace ragdoll_test
