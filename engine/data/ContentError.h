#pragma once
// A broken content file: the message names the file, the JSON path and what was expected.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    // "file: /json/path: expected <expected>"
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& expected)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": expected " + expected) {}
    // "file: /json/path: unknown field 'key'"
    static ContentError UnknownField(const std::string& file, const std::string& jsonPath, const std::string& key) {
        return ContentError(file + ": " + jsonPath + ": unknown field '" + key + "'");
    }
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
