// A body that comes back from the template pool flies exactly as a newly built one: same poses,
// velocities and sleep to the last bit, same contacts and trigger crossings, whatever its last
// life left in its Bullet body (spin, a kinematic switch, a destroy in mid-air).
#include "PhysicsFixture.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/data/TemplatePool.h"

using namespace physics_test;

namespace {

// A coin: a dynamic body with a solid sphere, and a trigger on a child that rides along.
const char* const kPooledCoin = R"({
    "name": "Coin",
    "components": [
        {"type": "Rigidbody", "m_Mass": 20, "m_AngularDrag": 0.5},
        {"type": "SphereCollider", "m_Radius": 0.6}
    ],
    "children": [{"name": "Pickup", "position": [0, 0.3, 0],
                  "components": [{"type": "SphereCollider", "m_IsTrigger": true, "m_Radius": 0.9}]}]
})";

// Kicks the coin and runs `frames` frames; each line: the frame, the coin's pose, velocities and
// sleep, bit for bit.
void FlyCoin(Runtime& rt, GameObject* coin, int frames, std::vector<std::string>& trace) {
    auto* rb = coin->GetComponent<Rigidbody>();
    rb->AddForce(Vec3(3.f, 4.f, 1.f) * 20.f, ForceMode::Impulse);
    rb->AddTorque(Vec3(0.f, 0.f, 40.f), ForceMode::Impulse);
    for (int i = 0; i < frames; ++i) {
        rt.Frame(1.f / 60);
        const Vec3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
        const Quat q = rb->rotation();
        char line[320];
        std::snprintf(line, sizeof line, "%d %a %a %a %a %a %a %a %a %a %a %a %a %a %d", i, p.x, p.y, p.z, q.w, q.x,
                      q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z, rb->IsSleeping() ? 1 : 0);
        trace.emplace_back(line);
    }
}

struct CoinSecondLife {
    std::vector<std::string> trace;  // the second coin's flight, then the contacts it made
    bool revived = false;            // the second coin is the first one's memory
};

// In a new world with a floor and a trigger gate: a coin of `first` is knocked about, turned
// kinematic, spun and destroyed in mid-air; then a coin of `secondFile` (the same template when
// the name is the same) falls, crosses the gate and lands.
CoinSecondLife PlayCoinLives(const std::string& firstFile, const std::string& secondFile) {
    std::vector<std::string> log;
    CoinSecondLife out;
    Runtime rt;
    const Template first(firstFile, nlohmann::json::parse(kPooledCoin));
    const Template other(secondFile, nlohmann::json::parse(kPooledCoin));
    const Template& second = secondFile == firstFile ? first : other;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vec3(0.f, -0.5f, 0.f));
    floor->AddComponent<BoxCollider>()->SetSize(Vec3(40.f, 1.f, 40.f));
    floor->AddComponent<ContactLog>()->log = &log;
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition(Vec3(4.f, 0.5f, 1.f));
    gate->AddComponent<SphereCollider>()->SetIsTrigger(true);
    gate->AddComponent<ContactLog>()->log = &log;

    GameObject* old = Instantiate(first, Vec3(0.f, 3.f, 0.f), QuatIdentity());
    std::vector<std::string> firstTrace;
    FlyCoin(rt, old, 40, firstTrace);
    auto* rb = old->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->MovePosition(Vec3(1.f, 6.f, 0.f));
    rt.Frame(1.f / 60);
    rb->SetIsKinematic(false);
    rb->AddTorque(Vec3(9.f, 0.f, 0.f), ForceMode::VelocityChange);
    Destroy(old);
    rt.Frame(1.f / 60);

    log.clear();
    GameObject* coin = Instantiate(second, Vec3(0.f, 3.f, 0.f), QuatIdentity());
    out.revived = coin == old;
    FlyCoin(rt, coin, 240, out.trace);
    out.trace.insert(out.trace.end(), log.begin(), log.end());
    return out;
}

}  // namespace

TEST(PooledBodyTest, ARevivedBodyFliesBitForBitAsANewOne) {
    Log::SetLevel(LogLevel::Error);
    const CoinSecondLife pooled = PlayCoinLives("test/pooled_coin.json", "test/pooled_coin.json");
    const CoinSecondLife fresh = PlayCoinLives("test/pooled_coin.json", "test/fresh_coin.json");
    ASSERT_TRUE(pooled.revived) << "the second coin should have come back from the pool";
    ASSERT_FALSE(fresh.revived);
    // It did land and cross the gate, so the comparison covers contacts too.
    const auto has = [&](const std::string& line) {
        return std::find(fresh.trace.begin(), fresh.trace.end(), line) != fresh.trace.end();
    };
    EXPECT_TRUE(has("Floor.CollisionEnter Coin"));
    EXPECT_TRUE(has("Gate.TriggerEnter Pickup"));
    ASSERT_EQ(pooled.trace.size(), fresh.trace.size());
    for (size_t i = 0; i < fresh.trace.size(); ++i) ASSERT_EQ(pooled.trace[i], fresh.trace[i]) << "line " << i;
}
