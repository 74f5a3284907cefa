/*
 * Checks that haptic calls leave their trace in the Runtime's event log, whether or not a device
 * or a registered subsystem exists. Memory capture is switched on first, then a call is made and
 * the captured JSON lines are searched for the expected text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"

using namespace engine;

TEST(Haptics, EveryKindReachesTheEventLogWithItsType) {
    Runtime rt;
    rt.events().CaptureInMemory(true);
    Haptics* haptics = rt.AddSubsystem(std::make_unique<Haptics>());
    ASSERT_EQ(Haptics::Find(), haptics);
    EXPECT_FALSE(haptics->SupportsHaptics());  // headless: no device is touched
    // Each case pairs a call with a fragment of its log line. The transient passes a sharpness of
    // 2 and expects 1 in the log, so the value is limited before it is written.
    struct Case {
        std::function<void(Haptics&)> call;
        const char* line;
    } cases[] = {
        {[](Haptics& h) { h.Impact(HapticImpact::Light); }, R"("kind":"haptic","type":"LightImpact"})"},
        {[](Haptics& h) { h.Impact(HapticImpact::Medium); }, R"("type":"MediumImpact"})"},
        {[](Haptics& h) { h.Impact(HapticImpact::Heavy); }, R"("type":"HeavyImpact"})"},
        {[](Haptics& h) { h.Transient(0.5f, 2.f); }, R"("type":"Transient","intensity":0.5,"sharpness":1})"},
        {[](Haptics& h) { h.Selection(); }, R"("type":"Selection"})"},
        {[](Haptics& h) { h.Success(); }, R"("type":"Success"})"},
        {[](Haptics& h) { h.Warning(); }, R"("type":"Warning"})"},
        {[](Haptics& h) { h.Failure(); }, R"("type":"Failure"})"},
    };
    for (const Case& c : cases) {
        // Comparing counts shows that a call writes exactly one line, so back() is surely the line
        // of this call.
        const size_t before = rt.events().captured().size();
        c.call(*haptics);
        ASSERT_EQ(rt.events().captured().size(), before + 1);
        const std::string& line = rt.events().captured().back();
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
    }
}

TEST(Haptics, LooksForADeviceOutsideHeadlessAndCarriesOnWithoutOne) {
    Runtime rt;
    // Built directly instead of being added to the Runtime, with true to make it look for a
    // device. The call must simply return when none is found.
    Haptics haptics(true);  // the test machine has no rumble device
    haptics.Impact(HapticImpact::Heavy);
    EXPECT_FALSE(haptics.SupportsHaptics());
}

TEST(Haptics, ServiceWithoutASubsystemStillLogs) {
    Runtime rt;
    rt.events().CaptureInMemory(true);
    // Nothing has been registered yet, so Service must supply a working object by itself.
    Haptics::Service().Selection();
    ASSERT_EQ(rt.events().captured().size(), 1u);
    EXPECT_NE(rt.events().captured()[0].find(R"("type":"Selection")"), std::string::npos);
    Haptics* added = rt.AddSubsystem(std::make_unique<Haptics>());
    EXPECT_EQ(&Haptics::Service(), added);
}
