/*
 * Moves field values between nlohmann::json and the visitor calls that Visit makes. The reader
 * keeps a stack whose top is the current value: an Enter call pushes a child and the matching
 * Leave call pops it, so the stack also spells the path shown in errors. The writer keeps a stack
 * of pointers into its output and creates nodes as it enters them. References other than null are
 * only queued while reading, and ResolveRefs must run once the tree exists to set them. Both work
 * on the caller's JSON by pointer, so it has to outlive them.
 */
#include "engine/data/JsonVisitors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/ContentError.h"

namespace engine {

using nlohmann::json;

namespace {
const char* KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_float: return "a number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        default: return "a value";
    }
}

// The float's shortest decimal form, so saves read 0.1 rather than 0.10000000149011612.
double ShortestFloat(float v) {
    char buf[32];
    // Nine significant digits bring any finite float back exactly, so the loop needs no more. 0.1f
    // already matches at 6 and gives the double 0.1.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return std::strtod(buf, nullptr);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string NumberText(int64_t v) {
    return std::to_string(v);
}

std::string NumberText(double v) {
    // Whole doubles below 9e15 are exact and fit int64_t, so 2.0 prints as 2. Fractions and larger
    // values take the %g form, as 1e+300.
    if (std::floor(v) == v && std::fabs(v) < 9e15) return std::to_string(static_cast<int64_t>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// ---- reader ----------------------------------------------------------------------------------

JsonReader::JsonReader(const json& root, std::string file, std::string basePath)
    : m_file(std::move(file)), m_basePath(std::move(basePath)) {
    m_stack.push_back({&root, "", {}});
}

std::string JsonReader::JsonPath() const {
    std::string p = m_basePath;
    // Starts at 1 because the root frame has an empty segment and is covered by the base path.
    // Base "/a" with frames "items" and "2" gives "/a/items/2".
    for (size_t i = 1; i < m_stack.size(); ++i) p += "/" + m_stack[i].segment;
    return p.empty() ? "/" : p;
}

void JsonReader::Fail(const std::string& expected) {
    throw ContentError(m_file, JsonPath(), expected + ", found " + KindName(Current()));
}

void JsonReader::OutOfRange(const std::string& found, const std::string& range, const std::string& used) {
    // A strict reader leaves here by the throw, so the replacement value in the callers is reached
    // only when lenient.
    if (!m_lenient) throw ContentError(m_file, JsonPath(), "a number in " + range + ", not " + found);
    ++m_repairs;
    if (m_warn) Log::Warn(m_file, ": ", JsonPath(), ": ", found, " is outside ", range, "; using ", used);
}

// The throw skipped the Leave calls of whatever was entered since `depth`. Those frames go first,
// so that the caller's own Leave pops the frame it pushed.
void JsonReader::Recovered(size_t depth, const std::string& message, const char* consequence) {
    while (m_stack.size() > depth) m_stack.pop_back();
    ++m_repairs;
    if (m_warn) Log::Warn(message, "; ", consequence);
}

void JsonReader::Push(const json* node, std::string segment) { m_stack.push_back({node, std::move(segment), {}}); }
void JsonReader::Pop() { m_stack.pop_back(); }

bool JsonReader::EnterField(const char* name) {
    if (!Current().is_object()) Fail("an object");
    auto it = Current().find(name);
    // Nothing was pushed for an absent field, so the caller must not call LeaveField after false.
    if (it == Current().end()) return false;
    // Marked before Push, while the top frame is still the parent that CheckAllFieldsRead will
    // look at.
    m_stack.back().read.insert(name);
    Push(&*it, name);
    return true;
}

void JsonReader::LeaveField() { Pop(); }

size_t JsonReader::BeginArray(size_t) {
    if (!Current().is_array()) Fail("an array");
    return Current().size();
}

// The index must be below the count from BeginArray, as the const operator[] does not check it.
void JsonReader::EnterElement(size_t index) { Push(&Current()[index], std::to_string(index)); }
void JsonReader::LeaveElement() { Pop(); }
void JsonReader::EndArray() {}

void JsonReader::BeginObject() {
    if (!Current().is_object()) Fail("an object");
}

void JsonReader::EndObject() {
    // Runs while the object's own frame is on top, with its set of read keys complete. Map entries
    // pass because EnterKey marks them too.
    if (!m_ignoreUnknownFields) CheckAllFieldsRead();
}

void JsonReader::CheckAllFieldsRead(const std::set<std::string>& allowed) {
    const Frame& f = m_stack.back();
    if (!f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (f.read.count(it.key()) || allowed.count(it.key())) continue;
        // The root's path is already "/", so key "x" there is reported as "/x" and not "//x".
        throw ContentError::UnknownField(m_file, JsonPath() == "/" ? "/" + it.key() : JsonPath() + "/" + it.key(), it.key());
    }
}

std::vector<std::string> JsonReader::Keys() {
    std::vector<std::string> keys;
    for (auto it = Current().begin(); it != Current().end(); ++it) keys.push_back(it.key());
    return keys;
}

void JsonReader::EnterKey(const std::string& key) {
    m_stack.back().read.insert(key);
    // The key must exist, as those from Keys() do: the const operator[] cannot insert a missing
    // one.
    Push(&Current()[key], key);
}

void JsonReader::LeaveKey() { Pop(); }

bool JsonReader::IsNull() { return Current().is_null(); }

void JsonReader::Value(bool& v) {
    if (!Current().is_boolean()) Fail("true or false");
    v = Current().get<bool>();
}

void JsonReader::Value(int64_t& v) {
    const json& j = Current();
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    // Tested first because is_number_integer is also true for unsigned values, and reading
    // 18446744073709551615 as int64_t would wrap to -1.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(most)) {
        OutOfRange(std::to_string(j.get<uint64_t>()), NumberText(-most - 1) + ".." + NumberText(most), NumberText(most));
        v = most;
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        // 2^63 is the first double past int64; converting it or anything beyond is undefined.
        const double d = j.get<double>();
        constexpr double limit = 9223372036854775808.0;
        // -2^63 itself fits int64_t, so the lower test excludes it while the upper one includes
        // 2^63.
        if (d >= limit || d < -limit) {
            const int64_t used = d > 0 ? most : -most - 1;
            OutOfRange(NumberText(d), NumberText(-most - 1) + ".." + NumberText(most), NumberText(used));
            v = used;
        } else {
            v = static_cast<int64_t>(d);
        }
    } else {
        // Reached by 3.5 as well as by values that are not numbers; 3.0 was accepted above as 3.
        Fail("an integer");
    }
}

void JsonReader::Value(double& v) {
    if (!Current().is_number()) Fail("a number");
    v = Current().get<double>();
}

void JsonReader::Value(float& v) {
    double d = 0;
    Value(d);
    constexpr double limit = std::numeric_limits<float>::max();
    // Limited before the cast, since converting a double beyond float's range is undefined. A
    // lenient reader turns 1e300 into the largest float.
    v = static_cast<float>(ClampRead<double>(*this, d, -limit, limit));
}

void JsonReader::Value(std::string& v) {
    if (!Current().is_string()) Fail("a string");
    v = Current().get<std::string>();
}

void JsonReader::Color(Vec4& v) {
    const json& j = Current();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Two digits a channel: 7 characters give 3 channels and leave alpha at 1, 9 give 4.
            // "#ff8000" becomes 1, 128/255, 0, 1.
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                // A bad digit only clears `ok`; the channel computed from it is discarded and the
                // string ends at Fail below.
                if (hi < 0 || lo < 0) ok = false;
                c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                v = Vec4(c[0], c[1], c[2], c[3]);
                return;
            }
        }
        Fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    // Filled apart from `v`, so a bad channel leaves `v` untouched. Three numbers keep alpha at 1.
    Vec4 out(0, 0, 0, 1);
    for (size_t i = 0; i < j.size(); ++i) {
        // Entering the element puts its index in the path of an error. `j` refers to the JSON node
        // and not to the frame, so growth of the stack does not disturb it.
        EnterElement(i);
        Value(out[static_cast<int>(i)]);
        LeaveElement();
    }
    v = out;
}

void JsonReader::ObjectRef(Object*, std::function<bool(Object*)> set) {
    const json& j = Current();
    if (j.is_null()) {
        set(nullptr);
        return;
    }
    std::string path;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("$ext") && j["$ext"].is_number_unsigned()) {
        // An object {"$ext": 3} becomes the path "$ext:3", so one resolver handles both forms.
        path = "$ext:" + std::to_string(j["$ext"].get<uint64_t>());
    } else {
        Fail("a reference path or null");
    }
    // The path is stored as text because the stack will have unwound by the time it is needed.
    // `set` from Visit holds a reference to the field, which must stay in place until ResolveRefs.
    m_refs.push_back({path, JsonPath(), std::move(set)});
}

void JsonReader::ResolveRefs(const RefResolver& resolver) {
    for (auto& r : m_refs) {
        Object* o = resolver ? resolver(r.path) : nullptr;
        // Thrown by lenient readers too, and for every queued reference when the resolver is
        // empty. References before this one are already set.
        if (!o) throw ContentError(m_file, r.jsonPath, "a path to an object in the same tree; '" + r.path + "' is not there");
        if (!r.set(o)) throw ContentError(m_file, r.jsonPath, "'" + r.path + "' to hold a component of the field's type");
    }
    m_refs.clear();
}

// ---- writer ----------------------------------------------------------------------------------

JsonWriter::JsonWriter(json& out, RefNamer namer) : m_namer(std::move(namer)) { m_stack.push_back(&out); }

void JsonWriter::Fail(const std::string& expected) { throw ContentError("(writing)", "", expected); }

bool JsonWriter::EnterField(const char* name) {
    if (!Current().is_object()) Current() = json::object();
    // operator[] adds a null node for a new key and keeps an existing one, so writing into a
    // filled object replaces only the fields visited.
    m_stack.push_back(&Current()[name]);
    return true;
}

void JsonWriter::LeaveField() { m_stack.pop_back(); }

size_t JsonWriter::BeginArray(size_t count) {
    Current() = json::array();
    return count;
}

void JsonWriter::EnterElement(size_t) {
    // The index is ignored, so elements must come in order. Appending may move the earlier ones,
    // which is why LeaveElement has to drop its pointer before the next EnterElement.
    Current().push_back(nullptr);
    m_stack.push_back(&Current().back());
}

void JsonWriter::LeaveElement() { m_stack.pop_back(); }
void JsonWriter::EndArray() {}

void JsonWriter::BeginObject() {
    // Makes a record without fields come out as {} rather than null.
    if (!Current().is_object()) Current() = json::object();
}

void JsonWriter::EndObject() {}

void JsonWriter::EnterKey(const std::string& key) {
    if (!Current().is_object()) Current() = json::object();
    m_stack.push_back(&Current()[key]);
}

void JsonWriter::LeaveKey() { m_stack.pop_back(); }
void JsonWriter::WriteNull() { Current() = nullptr; }
void JsonWriter::Value(bool& v) { Current() = v; }
void JsonWriter::Value(int64_t& v) { Current() = v; }
// JSON has no NaN or infinity; the library would print null, which the reader refuses as a number.
void JsonWriter::Value(double& v) { Current() = std::isfinite(v) ? json(v) : json(0.0); }
void JsonWriter::Value(float& v) { Current() = std::isfinite(v) ? json(ShortestFloat(v)) : json(0.0); }
void JsonWriter::Value(std::string& v) { Current() = v; }

void JsonWriter::Color(Vec4& v) {
    // Always four numbers, the array form that the reader's Color accepts.
    Current() = json::array({ShortestFloat(v.x), ShortestFloat(v.y), ShortestFloat(v.z), ShortestFloat(v.w)});
}

void JsonWriter::ObjectRef(Object* current, std::function<bool(Object*)>) {
    // Without a namer even a set reference is written as null, which reads back as an empty one.
    Current() = (current && m_namer) ? m_namer(current) : json(nullptr);
}

}  // namespace engine
