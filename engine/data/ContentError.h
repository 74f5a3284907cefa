#pragma once
// A broken content file: the message names the file, the JSON path and what was expected.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what) {}
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
