#pragma once
// Built-in shapes, centred on the origin, sized like the usual editor primitives: box 1x1x1,
// sphere of diameter 1, cylinder and capsule 2 high and 1 wide, cone 1 high on a base of
// diameter 1, torus 1 across, plane 10x10 facing +y, quad 1x1 facing -z, rounded box 1x1x1.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class ProceduralMesh {
public:
    // A new mesh of the named shape; null for an unknown name.
    static std::unique_ptr<Mesh> Make(const std::string& shape);
    static const std::vector<std::string>& ShapeNames();

    static std::unique_ptr<Mesh> Box();
    static std::unique_ptr<Mesh> Sphere(int segments = 32, int rings = 20);
    static std::unique_ptr<Mesh> Cylinder(int segments = 32);
    static std::unique_ptr<Mesh> Capsule(int segments = 32, int rings = 16);
    static std::unique_ptr<Mesh> Cone(int segments = 32);
    static std::unique_ptr<Mesh> Torus(float ringRadius = 0.35f, float tubeRadius = 0.15f, int segments = 40,
                                       int sides = 16);
    static std::unique_ptr<Mesh> Plane(int cells = 10);
    static std::unique_ptr<Mesh> Quad();
    static std::unique_ptr<Mesh> RoundedBox(float radius = 0.12f, int steps = 8);
};

}  // namespace engine
