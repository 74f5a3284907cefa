/*
 * Gives the framework tests their shared ground: a process-wide call list that handlers append to,
 * test components registered so content can name them, and helpers that filter the captured event
 * log and step the runtime's clock.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void FrameworkManagerA::Fields(engine::FieldVisitor& f) {
    f("label", label);
}
void SceneManagerA::Fields(engine::FieldVisitor& f) {
    f("label", label);
}

ENGINE_COMPONENT(FrameworkManagerA)
ENGINE_COMPONENT(DerivedManagerA)
ENGINE_COMPONENT(FrameworkManagerB)
ENGINE_COMPONENT(SceneManagerA)
ENGINE_COMPONENT(SceneManagerB)
ENGINE_COMPONENT(RecordingGameManager)

engine::RuntimeOptions TestContentOptions() {
    engine::RuntimeOptions o;
    o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
    return o;
}

std::vector<std::string> FrameworkTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

void FrameworkTest::RunFor(float seconds, float dt) {
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // frame too many. Unscaled time is used, so slowed game time doesn't lengthen the run; dt must
    // be above zero or the loop never ends.
    const double end = rt.time().unscaledTime + seconds - 1e-6;
    while (rt.time().unscaledTime < end) rt.Frame(dt);
}
