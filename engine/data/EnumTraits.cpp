/*
 * Splits the text of an enum member list at its commas and drops all whitespace, so "BallShoot,
 * HookHit" gives "BallShoot" and "HookHit".
 */
#include <cctype>
#include <string>
#include <vector>

#include "engine/data/EnumTraits.h"

namespace engine::detail {

std::vector<std::string> SplitEnumNames(const char* text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            out.push_back(cur);
            cur.clear();
            // Tested after the push, so the last name is kept too.
            if (*p == '\0') break;
        } else if (!std::isspace(static_cast<unsigned char>(*p))) {
            cur += *p;
        }
    }
    return out;
}

}  // namespace engine::detail
