#pragma once
// A configuration asset: a JSON file with "type" and its fields, loaded once by path and shared,
// so every holder sees the same instance.
#include <string>

namespace engine {

class FieldVisitor;

class Asset {
public:
    virtual ~Asset() = default;
    virtual void Fields(FieldVisitor&) {}
    // Runs once after the fields were read.
    virtual void OnLoaded() {}
    // The content-relative path it was loaded from.
    const std::string& assetPath() const { return m_path; }

private:
    friend class Assets;
    std::string m_path;
};

}  // namespace engine
