// Treatments: names and numbers map to arms, and the version experiment reports its dimension.
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/sdk/ABTestManager.h"

using namespace Vexlo::Tech;

// Drives the manager by cohort name, by number and through its setters, and reads the treatments
// back. The fallback depends on the route: an unknown or empty cohort name gives T1, while a
// number such as 6 or -1 gives C. The second test also captures the event log to see which calls
// report a dimension.
TEST(ABTestManagerTest, CohortsAndValuesMapToTreatments) {
    const std::pair<const char*, Treatment> cohorts[] = {
        {"C", Treatment::C}, {"T1", Treatment::T1}, {"T5", Treatment::T5}, {"X", Treatment::T1}, {"", Treatment::T1}};
    engine::Runtime rt;
    auto* ab = engine::GameObject::Create("ABTestManager")->AddComponent<ABTestManager>();
    ab->Init();
    for (const auto& [cohort, treatment] : cohorts) {
        // Going back to C first makes each T1 below a real change; otherwise the empty name could
        // pass on the T1 left by X.
        ab->AssignCohort("C");
        ab->AssignCohort(cohort);
        EXPECT_EQ(ab->ABTest1(), treatment) << cohort;
    }
    const std::pair<int, Treatment> values[] = {
        {0, Treatment::C}, {1, Treatment::T1}, {5, Treatment::T5}, {6, Treatment::C}, {7, Treatment::C}, {-1, Treatment::C}};
    for (const auto& [value, treatment] : values) EXPECT_EQ(ABTestManager::TreatmentFromValue(value), treatment) << value;
    EXPECT_EQ(ab->GetOverrideForABTest(ABTests::ABTest1), -1);
}

TEST(ABTestManagerTest, EachExperimentSetsItsOwnDimensionText) {
    engine::Runtime rt;
    rt.events().CaptureInMemory(true);
    auto* ab = engine::GameObject::Create("ABTestManager")->AddComponent<ABTestManager>();
    ab->Init();
    EXPECT_EQ(ab->ABTest1(), Treatment::T1);
    EXPECT_EQ(ab->ABTest2(), Treatment::C);
    ab->SetABTest1(Treatment::T3);
    ab->SetABTest2(Treatment::T1, false);  // stored, no dimension
    ab->SetABTest2(Treatment::T1, true);
    ab->AssignCohort("T2");  // no dimension either
    const auto& lines = rt.events().captured();
    // Init, the call with false and the cohort assignment leave no line, so two remain.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("value":"VERSION_T3")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("value":"ControlStyle_T1")"), std::string::npos) << lines[1];
    EXPECT_EQ(ab->ABTest2(), Treatment::T1);
}
