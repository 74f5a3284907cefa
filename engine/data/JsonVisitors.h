#pragma once
// The FieldVisitor over nlohmann::json: JsonReader fills fields from JSON (refusing unknown
// fields and wrong kinds with the file and JSON path), JsonWriter writes them out.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/FieldVisitor.h"

namespace engine {

// Resolves a reference path written in content to an object, or null.
using RefResolver = std::function<Object*(const std::string& path)>;
// Writes an object as a reference path (the inverse of RefResolver).
using RefNamer = std::function<nlohmann::json(Object* target)>;

class JsonReader final : public FieldVisitor {
public:
    // `file` names the content file in messages; `basePath` is the JSON path of `root`.
    JsonReader(const nlohmann::json& root, std::string file, std::string basePath = "");

    // References are collected while reading and resolved here, once the tree exists.
    void ResolveRefs(const RefResolver& resolver);
    // Fails when the current object holds a field nobody read (besides `allowed`).
    void CheckAllFieldsRead(const std::set<std::string>& allowed = {});
    // Saves written by other builds carry fields this one does not know: let them pass.
    void SetIgnoreUnknownFields(bool ignore) { m_ignoreUnknownFields = ignore; }
    // Saves: bad fields keep their defaults and numbers are clamped, with a log line each.
    void SetLenient(bool lenient) { m_lenient = lenient; }
    // Whether a lenient reader logs what it repaired (a record read again need not say it twice).
    void SetWarnings(bool warn) { m_warn = warn; }
    // Fields and entries a lenient reader defaulted, dropped or clamped so far.
    int repairs() const { return m_repairs; }
    bool lenient() const override { return m_lenient; }
    void OutOfRange(const std::string& found, const std::string& range, const std::string& used) override;

    bool reading() const override { return true; }
    bool EnterField(const char* name) override;
    void LeaveField() override;
    size_t BeginArray(size_t count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void EndArray() override;
    void BeginObject() override;
    void EndObject() override;
    std::vector<std::string> Keys() override;
    void EnterKey(const std::string& key) override;
    void LeaveKey() override;
    bool IsNull() override;
    void WriteNull() override {}
    void Value(bool& v) override;
    void Value(int64_t& v) override;
    void Value(double& v) override;
    void Value(float& v) override;
    void Value(std::string& v) override;
    void Color(Vec4& v) override;
    void ObjectRef(Object* current, std::function<bool(Object*)> set) override;
    [[noreturn]] void Fail(const std::string& expected) override;

    const std::string& file() const { return m_file; }
    std::string JsonPath() const;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string segment;
        std::set<std::string> read;  // keys read, when node is an object
    };
    const nlohmann::json& Current() const { return *m_stack.back().node; }
    size_t Depth() const override { return m_stack.size(); }
    void Recovered(size_t depth, const std::string& message, const char* consequence) override;
    void Push(const nlohmann::json* node, std::string segment);
    void Pop();
    std::string m_file;
    std::string m_basePath;
    std::vector<Frame> m_stack;
    struct PendingRef {
        std::string path;
        std::string jsonPath;
        std::function<bool(Object*)> set;
    };
    std::vector<PendingRef> m_refs;
    bool m_ignoreUnknownFields = false;
    bool m_lenient = false;
    bool m_warn = true;
    int m_repairs = 0;
};

class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(nlohmann::json& out, RefNamer namer = {});

    bool reading() const override { return false; }
    bool EnterField(const char* name) override;
    void LeaveField() override;
    size_t BeginArray(size_t count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void EndArray() override;
    void BeginObject() override;
    void EndObject() override;
    std::vector<std::string> Keys() override { return {}; }
    void EnterKey(const std::string& key) override;
    void LeaveKey() override;
    bool IsNull() override { return false; }
    void WriteNull() override;
    void Value(bool& v) override;
    void Value(int64_t& v) override;
    void Value(double& v) override;
    void Value(float& v) override;
    void Value(std::string& v) override;
    void Color(Vec4& v) override;
    void ObjectRef(Object* current, std::function<bool(Object*)> set) override;
    [[noreturn]] void Fail(const std::string& expected) override;
    void OutOfRange(const std::string&, const std::string&, const std::string&) override {}

private:
    nlohmann::json& Current() { return *m_stack.back(); }
    std::vector<nlohmann::json*> m_stack;
    RefNamer m_namer;
};

// Reads a record (anything with Fields) from JSON, refusing unknown fields.
template <class T>
void ReadRecord(const nlohmann::json& j, T& record, const std::string& file) {
    JsonReader r(j, file);
    Visit(r, record);
}

template <class T>
nlohmann::json WriteRecord(T& record) {
    nlohmann::json j;
    JsonWriter w(j);
    Visit(w, record);
    return j;
}

}  // namespace engine
