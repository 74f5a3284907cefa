#include "engine/data/FieldTape.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

namespace {

using Entry = FieldTape::Entry;
using Kind = Entry::Kind;

int64_t PlaceIn(const std::vector<Object*>& tree, Object* o) {
    const auto it = std::find(tree.begin(), tree.end(), o);
    return it == tree.end() ? -1 : static_cast<int64_t>(it - tree.begin());
}

// What both tapes share: a flat list has no fields, elements or objects to enter.
class FlatVisitor : public FieldVisitor {
public:
    bool EnterField(const char*) override { return true; }
    bool EnterShorthandField(const char*) override { return false; }
    void LeaveField() override {}
    void EnterElement(size_t) override {}
    void LeaveElement() override {}
    void EndArray() override {}
    void BeginObject() override {}
    void EndObject() override {}
    std::vector<std::string> Keys() override { return {}; }
    void LeaveKey() override {}
    [[noreturn]] void Fail(const std::string& expected) override { throw std::logic_error(expected); }
    void OutOfRange(const std::string&, const std::string&, const std::string&) override {}
};

// Runs Fields() as a writer, appending one entry per value.
class Recorder final : public FlatVisitor {
public:
    Recorder(std::vector<Entry>& out, const std::vector<Object*>& tree) : m_out(out), m_tree(tree) {}
    bool kept() const { return m_kept; }

    bool reading() const override { return false; }
    size_t BeginArray(size_t count) override {
        Push(Kind::Array).i = static_cast<int64_t>(count);
        return count;
    }
    void EnterKey(const std::string&) override { m_kept = false; }  // maps and sets: not kept
    bool IsNull() override { return false; }
    void WriteNull() override { Push(Kind::Null); }
    void Value(bool& v) override { Push(Kind::Bool).b = v; }
    void Value(int64_t& v) override { Push(Kind::Int).i = v; }
    void Value(double& v) override { Push(Kind::Double).d = v; }
    void Value(float& v) override { Push(Kind::Float).f = v; }
    void Value(std::string& v) override { Push(Kind::String).s = v; }
    void Color(Vec4& v) override { Push(Kind::Color).color = v; }
    void ObjectRef(Object* current, std::function<bool(Object*)>) override {
        Entry& e = Push(Kind::Ref);
        e.i = current ? PlaceIn(m_tree, current) : -1;
        if (e.i < 0) e.outside = current;
    }
    bool AssetPointer(std::shared_ptr<void>& asset) override {
        Push(Kind::Asset).asset = asset;
        return true;
    }

private:
    Entry& Push(Kind k) {
        m_out.emplace_back();
        m_out.back().kind = k;
        return m_out.back();
    }
    std::vector<Entry>& m_out;
    const std::vector<Object*>& m_tree;
    bool m_kept = true;
};

// Runs Fields() as a reader, taking the entries in the order the recorder wrote them.
class Player final : public FlatVisitor {
public:
    Player(const std::vector<Entry>& in, const std::vector<Object*>& tree, size_t& at)
        : m_in(in), m_tree(tree), m_at(at) {}

    bool reading() const override { return true; }
    size_t BeginArray(size_t) override { return static_cast<size_t>(Take(Kind::Array).i); }
    void EnterKey(const std::string&) override {}
    bool IsNull() override {
        if (m_at >= m_in.size() || m_in[m_at].kind != Kind::Null) return false;
        ++m_at;
        return true;
    }
    void WriteNull() override {}
    void Value(bool& v) override { v = Take(Kind::Bool).b; }
    void Value(int64_t& v) override { v = Take(Kind::Int).i; }
    void Value(double& v) override {
        // Integers and floats that a visit widens to double come back as they went.
        const Entry& e = Next();
        v = e.kind == Kind::Int     ? static_cast<double>(e.i)
            : e.kind == Kind::Float ? e.f
                                    : Check(e, Kind::Double).d;
    }
    void Value(float& v) override { v = Take(Kind::Float).f; }
    void Value(std::string& v) override { v = Take(Kind::String).s; }  // keeps v's storage
    void Color(Vec4& v) override { v = Take(Kind::Color).color; }
    void ObjectRef(Object*, std::function<bool(Object*)> set) override {
        const Entry& e = Take(Kind::Ref);
        set(e.i >= 0 ? m_tree[static_cast<size_t>(e.i)] : e.outside.Get());
    }
    bool AssetPointer(std::shared_ptr<void>& asset) override {
        asset = Take(Kind::Asset).asset;
        return true;
    }

private:
    const Entry& Next() {
        ENGINE_CHECK(m_at < m_in.size(), "a field tape played past its end");
        return m_in[m_at++];
    }
    static const Entry& Check(const Entry& e, Kind k) {
        ENGINE_CHECK(e.kind == k, "a field tape played back into fields of another shape");
        return e;
    }
    const Entry& Take(Kind k) { return Check(Next(), k); }
    const std::vector<Entry>& m_in;
    const std::vector<Object*>& m_tree;
    size_t& m_at;
};

}  // namespace

bool FieldTape::Record(Component& c, const std::vector<Object*>& tree) {
    Recorder r(m_entries, tree);
    try {
        c.Fields(r);
    } catch (const std::exception&) {
        return false;
    }
    return r.kept();
}

void FieldTape::Play(Component& c, const std::vector<Object*>& tree, size_t& at) const {
    Player p(m_entries, tree, at);
    c.Fields(p);
}

}  // namespace engine
