#pragma once
// One analytics call as the game makes it: a name and ordered fields (whole numbers or text).
// The same event goes to the run's event log and to the analytics sink.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Vexlo::Tech {

struct AnalyticsEvent {
    using Value = std::variant<int64_t, std::string>;

    std::string name;
    std::vector<std::pair<std::string, Value>> fields;

    AnalyticsEvent& Int(std::string key, int64_t value) {
        fields.emplace_back(std::move(key), value);
        return *this;
    }
    AnalyticsEvent& Str(std::string key, std::string value) {
        fields.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

}  // namespace Vexlo::Tech
