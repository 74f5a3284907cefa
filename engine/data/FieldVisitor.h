#pragma once
// One visitor for every editor-set field: it reads content JSON, writes JSON (saves and clones)
// and so copies fields on instantiate. Types list their fields once:
//
//   void HoopV2::Fields(engine::FieldVisitor& f) {
//       f("CoinsToProvide", CoinsToProvide);
//       f("m_HoopRenderer", m_HoopRenderer);  // Ref<GameObject>: a path inside the template
//   }
//
// Supported: bool, integers, float, double, std::string, enums (by member name, see
// EnumTraits.h), glm vectors and quaternions, colours (Vec4; "#rrggbb[aa]" or [r, g, b, a]),
// std::vector, std::set, std::map (string, integer or enum keys), nested records with a
// Fields() member, Ref<T> to objects and components, and asset references (AssetRef.h).
//
// A number field may name its valid range: `f("m_Length", m_Length, 0.f, 60.f)`. Content past it
// is refused naming the field and the range; a save is clamped into it (see lenient()). A number
// past what its C++ type holds is treated the same way, never wrapped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/ContentError.h"
#include "engine/data/EnumTraits.h"

namespace engine {

// The target a reference field of type T takes from a resolved object: the object itself, or
// the first component of type T on it.
template <class T>
T* ResolveRefTarget(Object* o) {
    if (!o) return nullptr;
    GameObject* go = TagCast<GameObject>(o);
    if (!go)
        if (auto* c = TagCast<Component>(o)) go = c->gameObject();
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        if (auto* t = TagCast<T>(o)) return t;
        return go ? go->template GetComponent<T>() : nullptr;
    }
}

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual bool reading() const = 0;

    template <class T>
    void operator()(const char* name, T& value);
    // A number field with its valid range lo..hi (both included).
    template <class T, class B>
    void operator()(const char* name, T& value, B lo, B hi);

    // Structure. When reading, EnterField answers false for an absent field (the value keeps
    // its default).
    virtual bool EnterField(const char* name) = 0;
    virtual void LeaveField() = 0;
    // A shorthand content may give and Fields() never writes: entered only by a reader of
    // content, never by one playing back what a writer wrote (a field tape).
    virtual bool EnterShorthandField(const char* name) { return reading() && EnterField(name); }
    // Arrays: the element count (reading) or `count` (writing).
    virtual size_t BeginArray(size_t count) = 0;
    virtual void EnterElement(size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void EndArray() = 0;
    // Records and maps.
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual std::vector<std::string> Keys() = 0;  // reading: the keys of the current object
    virtual void EnterKey(const std::string& key) = 0;
    virtual void LeaveKey() = 0;
    // True when the current value is null (reading).
    virtual bool IsNull() = 0;
    virtual void WriteNull() = 0;

    // Primitives.
    virtual void Value(bool& v) = 0;
    virtual void Value(int64_t& v) = 0;
    virtual void Value(double& v) = 0;
    virtual void Value(float& v) = 0;
    virtual void Value(std::string& v) = 0;
    // Colours also accept "#rrggbb" and "#rrggbbaa" when reading.
    virtual void Color(Vec4& v) = 0;

    // A reference to an object or component. `set` receives the resolved target (maybe later,
    // once the whole tree exists) and answers false when the target lacks the wanted component;
    // `current` is the value being written.
    virtual void ObjectRef(Object* current, std::function<bool(Object*)> set) = 0;
    // An asset reference as the loaded asset itself, for visitors that keep values in memory
    // rather than as paths: answers true when it wrote or read `asset` (false: use the path).
    virtual bool AssetPointer(std::shared_ptr<void>& asset) {
        (void)asset;
        return false;
    }

    // Stops with a message naming the file and the current JSON path.
    [[noreturn]] virtual void Fail(const std::string& expected) = 0;

    // A lenient reader (saves): a field that cannot be read keeps its default, a list or map
    // entry that cannot be read is dropped, and a number out of range is clamped, each with one
    // log line, so one bad field costs that field and not the record around it.
    virtual bool lenient() const { return false; }
    // A number read lies outside `range` ("1..1000000000"): a strict reader fails naming the
    // field and the range; a lenient one logs it and the caller goes on with `used`.
    virtual void OutOfRange(const std::string& found, const std::string& range, const std::string& used) = 0;
    // Runs `visit` on the current value. Strict readers and writers just run it; a lenient reader
    // catches a ContentError, unwinds to where it started, logs it with `consequence` and answers
    // false.
    template <class Fn>
    bool Try(Fn&& visit, const char* consequence);

protected:
    // How deep the reader is into the document; Recovered unwinds back to such a depth.
    virtual size_t Depth() const { return 0; }
    virtual void Recovered(size_t depth, const std::string& message, const char* consequence) {
        (void)depth, (void)message, (void)consequence;
    }
};

// Numbers in messages: integers as they are, others in the shortest %g form.
std::string NumberText(double v);
std::string NumberText(int64_t v);

template <class Fn>
bool FieldVisitor::Try(Fn&& visit, const char* consequence) {
    if (!lenient()) {
        visit();
        return true;
    }
    const size_t depth = Depth();
    try {
        visit();
        return true;
    } catch (const ContentError& e) {
        Recovered(depth, e.what(), consequence);
        return false;
    }
}

// Brings `v` into lo..hi, reporting a value outside it (which fails in a strict reader).
template <class W>
W ClampRead(FieldVisitor& f, W v, W lo, W hi) {
    if (v >= lo && v <= hi) return v;
    const W used = v < lo ? lo : hi;
    f.OutOfRange(NumberText(v), NumberText(lo) + ".." + NumberText(hi), NumberText(used));
    return used;
}

// Reads a number field into lo..hi (inside T's limits). Read as a double, so any stored number
// (2^31, 1e300) meets the range rather than a narrower type first; integers are exact up to 2^53.
template <class T>
void ReadInRange(FieldVisitor& f, T& v, double lo, double hi) {
    double wide = static_cast<double>(v);
    f.Value(wide);
    if (std::is_integral_v<T> && std::floor(wide) != wide) f.Fail("an integer");
    v = static_cast<T>(ClampRead<double>(f, wide, lo, hi));
}

// ---- visiting values --------------------------------------------------------------------------

template <class T>
concept HasFields = requires(T& t, FieldVisitor& f) { t.Fields(f); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
void Visit(FieldVisitor& f, T& v);

template <class K>
std::string KeyToString(const K& k) {
    if constexpr (std::is_same_v<K, std::string>) {
        return k;
    } else if constexpr (std::is_enum_v<K>) {
        const std::string* n = EnumName(k);
        return n ? *n : std::to_string(static_cast<int64_t>(k));
    } else {
        return std::to_string(k);
    }
}

template <class K>
K KeyFromString(FieldVisitor& f, const std::string& s) {
    if constexpr (std::is_same_v<K, std::string>) {
        return s;
    } else if constexpr (std::is_enum_v<K>) {
        K k{};
        if (!EnumFromName(s, k)) f.Fail("a member name of the key's enumeration, not '" + s + "'");
        return k;
    } else {
        try {
            return static_cast<K>(std::stoll(s));
        } catch (...) {
        }
        f.Fail("an integer key, not '" + s + "'");
        return K{};
    }
}

template <class T>
void Visit(FieldVisitor& f, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        f.Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(EnumTraits<T>::known, "declare the enum's names with ENGINE_ENUM");
        std::string name;
        if (!f.reading()) {
            const std::string* n = EnumName(v);
            name = n ? *n : std::string();
        }
        f.Value(name);
        if (f.reading() && !EnumFromName(name, v)) f.Fail("a member of the enumeration, not '" + name + "'");
    } else if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(int64_t)) {
        // Past what T holds: refused or clamped, never wrapped.
        if (f.reading()) {
            ReadInRange(f, v, static_cast<double>(std::numeric_limits<T>::min()),
                        static_cast<double>(std::numeric_limits<T>::max()));
        } else {
            int64_t x = static_cast<int64_t>(v);
            f.Value(x);
        }
    } else if constexpr (std::is_integral_v<T>) {
        int64_t x = static_cast<int64_t>(v);
        f.Value(x);
        if constexpr (std::is_unsigned_v<T>)
            if (f.reading()) x = ClampRead<int64_t>(f, x, 0, std::numeric_limits<int64_t>::max());
        v = static_cast<T>(x);
    } else if constexpr (std::is_same_v<T, float>) {
        f.Value(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double x = static_cast<double>(v);
        f.Value(x);
        v = static_cast<T>(x);
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.Value(v);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        const size_t n = f.BeginArray(T::length());
        if (f.reading() && n != static_cast<size_t>(T::length()))
            f.Fail("an array of " + std::to_string(T::length()) + " numbers");
        for (int i = 0; i < T::length(); ++i) {
            f.EnterElement(static_cast<size_t>(i));
            f.Value(v[i]);
            f.LeaveElement();
        }
        f.EndArray();
    } else if constexpr (std::is_same_v<T, Vec4>) {
        f.Color(v);
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Read as Euler degrees [x, y, z] or as [x, y, z, w]; written as Euler degrees.
        Vec3 e = f.reading() ? Vec3(0.f) : QuatToEuler(v);
        const size_t n = f.BeginArray(3);
        if (f.reading() && n != 3 && n != 4) f.Fail("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        double c[4] = {e.x, e.y, e.z, 1.0};
        for (size_t i = 0; i < (f.reading() ? n : 3); ++i) {
            f.EnterElement(i);
            f.Value(c[i]);
            f.LeaveElement();
        }
        f.EndArray();
        if (f.reading()) {
            v = n == 3 ? EulerToQuat(Vec3(c[0], c[1], c[2]))
                       : glm::normalize(Quat(static_cast<float>(c[3]), static_cast<float>(c[0]),
                                             static_cast<float>(c[1]), static_cast<float>(c[2])));
        }
    } else if constexpr (IsVector<T>::value) {
        const size_t n = f.BeginArray(v.size());
        if (f.reading()) v.resize(n);
        std::vector<size_t> dropped;  // entries a lenient reader could not read
        for (size_t i = 0; i < n; ++i) {
            f.EnterElement(i);
            bool ok = true;
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = v[i];
                ok = f.Try([&] { Visit(f, b); }, "dropping the entry");
                v[i] = b;
            } else {
                ok = f.Try([&] { Visit(f, v[i]); }, "dropping the entry");
            }
            if (!ok) dropped.push_back(i);
            f.LeaveElement();
        }
        f.EndArray();
        for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) v.erase(v.begin() + static_cast<std::ptrdiff_t>(*it));
    } else if constexpr (IsSet<T>::value) {
        using E = typename T::value_type;
        std::vector<E> items(v.begin(), v.end());
        Visit(f, items);
        if (f.reading()) v = T(items.begin(), items.end());
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        f.BeginObject();
        if (f.reading()) {
            v.clear();
            for (const std::string& key : f.Keys()) {
                f.EnterKey(key);
                f.Try(
                    [&] {
                        const K k = KeyFromString<K>(f, key);
                        if (!f.Try([&] { Visit(f, v[k]); }, "dropping the entry")) v.erase(k);
                    },
                    "dropping the entry");
                f.LeaveKey();
            }
        } else {
            for (auto& [k, val] : v) {
                f.EnterKey(KeyToString(k));
                Visit(f, val);
                f.LeaveKey();
            }
        }
        f.EndObject();
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(v.Get())>;
        f.ObjectRef(f.reading() ? nullptr : dynamic_cast<Object*>(v.Get()), [&v](Object* o) {
            v.Reset(ResolveRefTarget<Target>(o));
            return o == nullptr || v.Get() != nullptr;
        });
    } else if constexpr (requires { v.VisitWith(f); }) {
        v.VisitWith(f);  // types that visit themselves (asset references)
    } else if constexpr (HasFields<T>) {
        f.BeginObject();
        v.Fields(f);
        f.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be visited");
    }
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if (!EnterField(name)) return;
    if constexpr (std::is_copy_assignable_v<T>) {
        if (lenient()) {
            // A value that failed halfway (two of three vector components) goes back whole.
            const T before = value;
            if (!Try([&] { Visit(*this, value); }, "keeping the default")) value = before;
            LeaveField();
            return;
        }
    }
    Visit(*this, value);
    LeaveField();
}

template <class T, class B>
void FieldVisitor::operator()(const char* name, T& value, B lo, B hi) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range is for number fields");
    if (!EnterField(name)) return;
    if (!reading()) {
        Visit(*this, value);
    } else {
        T read = value;
        if (Try([&] { ReadInRange(*this, read, static_cast<double>(lo), static_cast<double>(hi)); },
                "keeping the default"))
            value = read;
    }
    LeaveField();
}

}  // namespace engine
