// Bindings: every member is named for content and the event log, in declaration order, and the
// framework module's configured lists (the source the enumerations are written from) agree.
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "game/framework/Bindings.h"
#include "game/framework/VexloSDKModuleConfig.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;

namespace {

template <class E>
std::vector<std::string> Names() {
    std::vector<std::string> out;
    const auto& entries = engine::EnumTraits<E>::Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Members count from 0 in order, so a missing or misplaced name shows up here.
        EXPECT_EQ(static_cast<size_t>(entries[i].second), i) << entries[i].first;
        out.push_back(entries[i].first);
    }
    return out;
}

struct Expectation {
    const char* enumeration;
    std::vector<std::string> names;
    size_t count;
};

}  // namespace

TEST(BindingsTest, EveryMemberIsNamedInOrder) {
    const Expectation table[] = {
        {"Events", Names<Bindings::Events>(), 11},
        {"Sounds", Names<Bindings::Sounds>(), 14},
        {"Particles", Names<Bindings::Particles>(), 16},
        {"Cameras", Names<Bindings::Cameras>(), 9},
        {"TimeConfig", Names<Bindings::TimeConfig>(), 2},
        {"Currency", Names<Bindings::Currency>(), 2},
        {"GameCanvasScreenTypes", Names<Bindings::GameCanvasScreenTypes>(), 5},
        {"Tags", Names<Bindings::Tags>(), 21},
        {"Layers", Names<Bindings::Layers>(), 30},
    };
    for (const Expectation& e : table) EXPECT_EQ(e.names.size(), e.count) << e.enumeration;
    // Spot checks where a slip would silently shift numbers used in content.
    EXPECT_EQ(*engine::EnumName(Bindings::Layers::HookAttachLayer), "HookAttachLayer");
    EXPECT_EQ(static_cast<int>(Bindings::Layers::HookAttachLayer), 28);
    EXPECT_EQ(static_cast<int>(Bindings::Tags::Trash), 20);
    EXPECT_EQ(static_cast<int>(Bindings::Events::OnMagnetPowerInteraction), 10);
}

TEST(BindingsTest, ModuleConfigurationListsMatchTheEnumerations) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Runtime real;  // the game's own content
    auto config = real.assets().Load<VexloSDKModuleConfig>("framework/VexloSDKModuleConfig");
    ASSERT_NE(config, nullptr);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Particles", Names<Bindings::Particles>()},
        {"Sounds", Names<Bindings::Sounds>()},
        {"Events", Names<Bindings::Events>()},
        {"TimeConfig", Names<Bindings::TimeConfig>()},
    };
    const auto bindings = config->GetBindings();
    ASSERT_EQ(bindings.size(), expected.size());
    for (const CodeGenerator::Binding& b : bindings) {
        ASSERT_TRUE(expected.count(b.Name)) << b.Name;
        EXPECT_EQ(b.Values, expected.at(b.Name)) << b.Name;
    }
}
