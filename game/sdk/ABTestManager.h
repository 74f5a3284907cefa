#pragma once
// The treatments of the running experiments: ABTest1 (a version experiment) and ABTest2 (the
// control style: T1 plays the new style). A treatment forced for the run (--treatment
// ABTest2=T1) wins over whatever start-up resolves; an unknown experiment or treatment named
// there is logged once and ignored.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/IVexloManager.h"
#include "game/sdk/Treatment.h"

namespace engine {
class SessionStore;
}

namespace Vexlo::Tech {

namespace ABTests {
inline constexpr const char* ABTest1 = "ABTest1";
inline constexpr const char* ABTest2 = "ABTest2";
}  // namespace ABTests

class ABTestManager : public engine::Component, public IVexloManager {
public:
    using _6Treatments = Treatment;

    // Reads the treatments forced for this run.
    void Init() override;

    Treatment ABTest1() const { return m_ABTest1; }
    // Also sets the analytics custom dimension 1 to "VERSION_" + the treatment's name.
    void SetABTest1(Treatment treatment);
    Treatment ABTest2() const { return m_ABTest2; }
    // Stores the control-style treatment; with `setDimension` the analytics custom dimension 1
    // becomes "ControlStyle_" + the treatment's name.
    void SetABTest2(Treatment treatment, bool setDimension);
    // ABTest1 := the treatment named ("C", "T1" ... "T5"); any other text gives T1.
    void AssignCohort(const std::string& cohort);
    // 1 ... 5 give that treatment, anything else C.
    static Treatment TreatmentFromValue(int value);
    // The treatment forced for this run as its number, or -1 when none is.
    int GetOverrideForABTest(const std::string& testName) const;

    // Forces `treatment` of `experiment` for the rest of the run (the command line's
    // --treatment); checked when the manager starts.
    static void ForceForRun(engine::SessionStore& session, const std::string& experiment,
                            const std::string& treatment);
    static std::string TreatmentName(Treatment treatment);

private:
    Treatment m_ABTest1 = Treatment::T1;
    Treatment m_ABTest2 = Treatment::C;
    std::map<std::string, Treatment> m_Overrides;
};

}  // namespace Vexlo::Tech
