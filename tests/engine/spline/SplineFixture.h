/*
 * Turns bare positions into splines inside a live runtime, and turns loading failures into text a
 * test can compare. Points feeds MakeSpline, and tests that need normals or handles edit its
 * result before calling SetPoints.
 */
#pragma once
// Helpers for the spline tests: a runtime and splines built from plain point lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/spline/SplineComputer.h"

namespace splinetest {

inline std::vector<engine::SplinePoint> Points(const std::vector<engine::Vec3>& positions) {
    std::vector<engine::SplinePoint> out;
    for (const engine::Vec3& p : positions) {
        // Normal, size and tangents keep their defaults.
        engine::SplinePoint sp;
        sp.position = p;
        out.push_back(sp);
    }
    return out;
}

inline engine::SplineComputer* MakeSpline(const std::vector<engine::Vec3>& positions,
                                          engine::SplineType type = engine::SplineType::CatmullRom,
                                          bool closed = false, const std::string& name = "spline") {
    auto* s = engine::GameObject::Create(name)->AddComponent<engine::SplineComputer>();
    s->SetPoints(Points(positions));
    s->SetType(type);
    s->SetClosed(closed);
    return s;
}

// The message of the content error instantiating `tree` raises, or "" when it loads.
inline std::string InstantiateError(const std::string& tree) {
    // Just ContentError becomes a message. Malformed JSON throws a different type from parse,
    // which escapes and fails the test.
    try {
        engine::Instantiate(engine::Template("test/spline.json", nlohmann::json::parse(tree)));
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// GoogleTest constructs a new fixture for each test, so each one starts with its own runtime.
struct SplineTest : ::testing::Test {
    void SetUp() override { engine::Log::SetLevel(engine::LogLevel::Off); }
    engine::Runtime rt;
};

}  // namespace splinetest
