/*
 * Holds the treatment of two experiments and lets values forced for the run win over assigned
 * ones. ForceForRun writes the forced pairs to the session store as plain text, and Init later
 * checks them and fills m_Overrides. From then on the setters and AssignCohort consult that map
 * first, so Init has to run after the forcing and before any assignment.
 */
#include "game/sdk/ABTestManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "game/sdk/StatsPublisher.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ABTestManager)

namespace {

constexpr const char* FORCED_LIST_FLAG = "ABTestManager_ForcedExperiments";
constexpr const char* FORCED_FLAG_PREFIX = "ABTestManager_Forced_";

bool KnownExperiment(const std::string& name) {
    return name == ABTests::ABTest1 || name == ABTests::ABTest2;
}

}  // namespace

std::string ABTestManager::TreatmentName(Treatment treatment) {
    const std::string* name = engine::EnumName(treatment);
    // A value without a registered name is reported as "C".
    return name ? *name : "C";
}

void ABTestManager::ForceForRun(engine::SessionStore& session, const std::string& experiment,
                                const std::string& treatment) {
    // Experiment names may hold any text: they are listed, one per line, and checked at Init.
    std::string list = session.GetFlag(FORCED_LIST_FLAG);
    // Each name ends with a newline, which Init relies on to find it. Forcing ABTest2 to T1 adds
    // "ABTest2" and a newline to the list and stores "T1" under "ABTestManager_Forced_ABTest2".
    list += experiment + "\n";
    session.SetFlag(FORCED_LIST_FLAG, list);
    session.SetFlag(FORCED_FLAG_PREFIX + experiment, treatment);
}

void ABTestManager::Init() {
    m_Overrides.clear();
    auto* storage = engine::Runtime::Get().GetSubsystem<engine::Storage>();
    if (!storage) return;
    const engine::SessionStore& session = storage->session();
    const std::string list = session.GetFlag(FORCED_LIST_FLAG);
    size_t begin = 0;
    // Walks the newline-terminated names. With ABTest1 and ABTest2 listed, the newlines sit at 7
    // and 15, so the names start at 0 and 8; the search from 16 finds nothing and ends the loop.
    for (size_t end = list.find('\n'); end != std::string::npos; begin = end + 1, end = list.find('\n', begin)) {
        const std::string experiment = list.substr(begin, end - begin);
        const std::string value = session.GetFlag(FORCED_FLAG_PREFIX + experiment);
        Treatment treatment{};
        if (!KnownExperiment(experiment)) {
            engine::Log::Warn("ABTestManager: no experiment '", experiment, "' (known: ABTest1, ABTest2); ignored");
        } else if (!engine::EnumFromName(value, treatment)) {
            engine::Log::Warn("ABTestManager: '", value, "' is not a treatment of ", experiment,
                              " (C, T1 ... T5); ignored");
        } else {
            m_Overrides[experiment] = treatment;
        }
    }
    // The lookup comes first because operator[] on a missing key would insert a default treatment,
    // which would then count as forced.
    if (GetOverrideForABTest(ABTests::ABTest1) >= 0) m_ABTest1 = m_Overrides[ABTests::ABTest1];
    if (GetOverrideForABTest(ABTests::ABTest2) >= 0) m_ABTest2 = m_Overrides[ABTests::ABTest2];
}

int ABTestManager::GetOverrideForABTest(const std::string& testName) const {
    const auto it = m_Overrides.find(testName);
    return it == m_Overrides.end() ? -1 : static_cast<int>(it->second);
}

void ABTestManager::SetABTest1(Treatment treatment) {
    const int forced = GetOverrideForABTest(ABTests::ABTest1);
    m_ABTest1 = forced >= 0 ? static_cast<Treatment>(forced) : treatment;
    // Reports the treatment in effect, not the one asked for: with T2 forced, asking for T1 sends
    // "VERSION_T2".
    StatsPublisher::SetCustomDimension01("VERSION_" + TreatmentName(m_ABTest1));
}

void ABTestManager::SetABTest2(Treatment treatment, bool setDimension) {
    const int forced = GetOverrideForABTest(ABTests::ABTest2);
    m_ABTest2 = forced >= 0 ? static_cast<Treatment>(forced) : treatment;
    // SetABTest1 writes the same dimension, so the later of the two calls decides its value; a
    // false setDimension leaves it untouched.
    if (setDimension) StatsPublisher::SetCustomDimension01("ControlStyle_" + TreatmentName(m_ABTest2));
}

void ABTestManager::AssignCohort(const std::string& cohort) {
    Treatment treatment = Treatment::T1;
    // Setting T1 again makes the fallback independent of what a failed parse leaves in the
    // variable.
    if (!engine::EnumFromName(cohort, treatment)) treatment = Treatment::T1;
    const int forced = GetOverrideForABTest(ABTests::ABTest1);
    m_ABTest1 = forced >= 0 ? static_cast<Treatment>(forced) : treatment;
}

Treatment ABTestManager::TreatmentFromValue(int value) {
    // The range check precedes the cast so that no number outside the enum becomes a Treatment: 3
    // is cast, 0 and 6 give C.
    return value >= 1 && value <= 5 ? static_cast<Treatment>(value) : Treatment::C;
}

}  // namespace Vexlo::Tech
