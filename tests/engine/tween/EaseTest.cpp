/*
 * Pins the easing curves to known numbers and ties their enum names to the JSON content that uses
 * them. The first test takes each ease through its two ends, its midpoint and a name round trip.
 * The second varies the optional parameters, and the last reads enum members out of JSON records,
 * including one with an unknown name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/data/ContentError.h"
#include "engine/data/JsonVisitors.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

using engine::Ease;
using engine::Evaluate;

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsKnownMidpoint) {
    struct Case {
        Ease ease;
        // Value at t = 0.5 with the default parameters. It can lie outside 0 to 1: InBack gives
        // 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, a dip below the start.
        float atHalf;
    };
    // In-sine at one half is 1 - cos(45 degrees) = 1 - sqrt(0.5), and in-circ is 1 - sqrt(1 -
    // 0.25). The out forms mirror them, so the table uses one minus these values.
    const float sineIn = 1.f - std::sqrt(0.5f), circIn = 1.f - std::sqrt(0.75f);
    // clang-format off
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, sineIn},         {Ease::OutSine, 1.f - sineIn},      {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},          {Ease::OutQuad, 0.75f},             {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},        {Ease::OutCubic, 0.875f},           {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},       {Ease::OutQuart, 0.9375f},          {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},      {Ease::OutQuint, 0.96875f},         {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, 0.03125f},       {Ease::OutExpo, 0.96875f},          {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, circIn},         {Ease::OutCirc, 1.f - circIn},      {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f},    {Ease::OutBack, 1.0876975f},        {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f},  {Ease::OutElastic, 1.015625f},      {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},    {Ease::OutBounce, 0.765625f},       {Ease::InOutBounce, 0.5f},
        {Ease::Flash, 0.5f},            {Ease::InFlash, 0.25f},             {Ease::OutFlash, 0.75f},
        {Ease::InOutFlash, 0.5f},
    };
    // clang-format on
    ASSERT_EQ(std::size(cases), engine::EnumTraits<Ease>::Entries().size()) << "an ease is missing here";
    for (const Case& c : cases) {
        const std::string& name = *engine::EnumName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.f), 0.f, 1e-6f) << name;
        EXPECT_NEAR(Evaluate(c.ease, 1.f), 1.f, 1e-6f) << name;
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
        // Content names eases by member name.
        Ease parsed = Ease::Linear;
        // The return value is checked too because parsed already holds Linear: for that ease a
        // failed lookup would still compare equal.
        EXPECT_TRUE(engine::EnumFromName(name, parsed) && parsed == c.ease) << name;
    }
    EXPECT_EQ(engine::DEFAULT_EASE, Ease::OutQuad);
}

TEST(EaseTest, ParametersShapeBackElasticAndFlash) {
    // No overshoot turns back into a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
    // A larger amplitude rings higher, a longer period rings slower; both still land on 1.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f, 2.f), Evaluate(Ease::OutElastic, 0.1f));
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 1.f, 2.f, 0.6f), 1.f, 1e-6f);
    // Three flashes: up, down, up; an even count ends where it began.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.f / 3.f, 3.f), 1.f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.f / 3.f, 3.f), 0.f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.f, 3.f), 1.f, 1e-5f);
    // With two flashes, 0.75 is halfway through the second, falling leg. In-quad has covered only
    // 0.25 of the drop from 1 by then, which leaves 0.75.
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.75f, 2.f), 1.f - 0.25f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.f, 2.f), 0.f, 1e-5f);
}

TEST(EaseTest, ContentNamesEasesAndTweenSettingsByMember) {
    struct Settings {
        Ease m_MoveEase = Ease::Linear;
        engine::LoopType m_LoopType = engine::LoopType::Restart;
        engine::UpdateMode mode = engine::UpdateMode::Game;
        engine::RotateMode rotate = engine::RotateMode::Fast;
        engine::PathType path = engine::PathType::Linear;
        // Pairs each JSON key with its member. The defaults above all differ from the values in
        // the first record, so a field that was not read shows up as a failure.
        void Fields(engine::FieldVisitor& f) {
            f("m_MoveEase", m_MoveEase);
            f("m_LoopType", m_LoopType);
            f("mode", mode);
            f("rotate", rotate);
            f("path", path);
        }
    };
    Settings s;
    engine::ReadRecord(nlohmann::json::parse(R"({"m_MoveEase": "InOutBack", "m_LoopType": "Incremental",
        "mode": "Physics", "rotate": "Beyond360", "path": "CatmullRom"})"),
                       s, "obstacle.json");
    EXPECT_EQ(s.m_MoveEase, Ease::InOutBack);
    EXPECT_EQ(s.m_LoopType, engine::LoopType::Incremental);
    EXPECT_EQ(s.mode, engine::UpdateMode::Physics);
    EXPECT_EQ(s.rotate, engine::RotateMode::Beyond360);
    EXPECT_EQ(s.path, engine::PathType::CatmullRom);
    try {
        engine::ReadRecord(nlohmann::json::parse(R"({"m_MoveEase": "OutWobble"})"), s, "obstacle.json");
        FAIL() << "an unknown ease was accepted";
    } catch (const engine::ContentError& e) {
        // The message has to carry both the file and the field, or whoever edits the content could
        // not find the bad value.
        EXPECT_NE(std::string(e.what()).find("obstacle.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("m_MoveEase"), std::string::npos) << e.what();
    }
}
