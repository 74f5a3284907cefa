#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/rope/RopeSolver.h"

using namespace engine;

namespace {

// A chain with stretched and slack links, its ends free or pinned, one link maybe torn.
struct Chain {
    std::vector<Vec3> positions;
    std::vector<float> inverseMass;
    std::vector<RopeElement> elements;
};

Chain MakeChain(int links, bool pinFirst, bool pinLast, int tornLink, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> jitter(-0.6f, 0.6f);
    Chain c;
    for (int i = 0; i <= links; ++i)
        c.positions.push_back(
            Vec3(0.5f * static_cast<float>(i) + jitter(random), jitter(random), jitter(random)));
    c.inverseMass.assign(static_cast<size_t>(links) + 1, 1.f);
    if (pinFirst) c.inverseMass.front() = 0.f;
    if (pinLast) c.inverseMass.back() = 0.f;
    for (int i = 0; i < links; ++i)
        c.elements.push_back(RopeElement{i, i + 1, 0.3f + 0.1f * static_cast<float>(i % 3), i == tornLink});
    return c;
}

// Keeps particles out of a ball sitting on the chain, and counts who was asked when.
struct Pusher {
    std::vector<int>* calls;
    const Vec3* first;
    void operator()(Vec3& p) const {
        ++(*calls)[static_cast<size_t>(&p - first)];
        const Vec3 c(2.f, 0.2f, 0.f);
        const Vec3 d = p - c;
        if (glm::dot(d, d) < 0.49f) p = c + d * (0.7f / std::sqrt(glm::dot(d, d)));
    }
};

// The passes run one after another: every link in order, then every free particle collides.
void PassByPass(Chain& c, int passes, bool collides, Pusher push) {
    for (int k = 0; k < passes; ++k) {
        for (const RopeElement& e : c.elements)
            if (!e.torn)
                ProjectLink(c.positions[e.particle1], c.positions[e.particle2], c.inverseMass[e.particle1],
                            c.inverseMass[e.particle2], e.restLength);
        if (!collides) continue;
        for (size_t i = 0; i < c.positions.size(); ++i)
            if (c.inverseMass[i] > 0.f) push(c.positions[i]);
    }
}

}  // namespace

// The staggered passes give every particle the very bits of the passes run one by one, and ask
// for the same collisions, on chains short and long, pinned or free, whole or torn.
TEST(RopeSolver, StaggeredPassesMatchPassByPassBitForBit) {
    struct Case {
        int links, passes;
        bool pinFirst, pinLast, collides;
        int tornLink;
    };
    const Case cases[] = {
        {1, 12, true, true, true, -1},  {1, 5, false, true, true, -1},  {2, 3, true, false, true, -1},
        {3, 1, true, true, true, -1},   {7, 12, true, true, true, 3},   {7, 12, false, false, false, -1},
        {40, 12, true, true, true, -1}, {40, 64, true, false, true, 0}, {41, 10, true, true, true, 40},
    };
    for (const Case& k : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            Chain expected = MakeChain(k.links, k.pinFirst, k.pinLast, k.tornLink, seed);
            Chain staggered = expected;
            std::vector<int> expectedCalls(expected.positions.size()), calls(expected.positions.size());
            PassByPass(expected, k.passes, k.collides, Pusher{&expectedCalls, expected.positions.data()});
            ProjectChain(staggered.positions.data(), staggered.inverseMass.data(), staggered.elements.data(),
                         k.links, k.passes, k.collides, Pusher{&calls, staggered.positions.data()});
            const std::string at = "links " + std::to_string(k.links) + ", passes " +
                                   std::to_string(k.passes) + ", seed " + std::to_string(seed);
            EXPECT_EQ(calls, expectedCalls) << at;
            EXPECT_EQ(std::memcmp(staggered.positions.data(), expected.positions.data(),
                                  expected.positions.size() * sizeof(Vec3)),
                      0)
                << at;
        }
    }
}
