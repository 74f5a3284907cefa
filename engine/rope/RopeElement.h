#pragma once
// One structural link of a rope: two neighbouring particles and the length between them at rest.
namespace engine {

struct RopeElement {
    int particle1 = 0;
    int particle2 = 1;
    float restLength = 0.f;
    bool torn = false;
};

}  // namespace engine
