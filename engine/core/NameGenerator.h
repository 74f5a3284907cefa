#pragma once
// Plausible racer names from content word lists: each call joins a first part with an optional
// second part, and avoids repeating a name until every combination has been used.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class Random;

class NameGenerator final : public Asset {
public:
    std::vector<std::string> firstParts;
    std::vector<std::string> secondParts;  // may be empty: names are then single words
    std::string separator = "";
    void Fields(FieldVisitor& f) override;
    void OnLoaded() override;

    // A fresh name drawn with `random`; "Racer" when the lists are empty.
    std::string Next(Random& random);

private:
    size_t DistinctNames();
    std::set<std::string> m_used;
    size_t m_distinct = 0;
    std::pair<size_t, size_t> m_countedFor{0, 0};
};

}  // namespace engine
