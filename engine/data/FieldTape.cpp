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
    bool EnterShorthandField(const char*) override { return false; }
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
    bool EnterField(const char* name) override {
        Push(Kind::Field).s = name;
        return true;
    }
    void LeaveField() override { Push(Kind::Leave); }
    void EnterElement(size_t) override { Push(Kind::Element); }
    void End() { Push(Kind::End); }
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
    bool EnterField(const char* name) override {
        if (m_again > 0) {
            ++m_again;
        } else if (m_at < m_in.size() && m_in[m_at].kind == Kind::Field && m_in[m_at].s == name) {
            ++m_at;
        } else {
            m_again = 1;  // read again to be checked: nothing of it is on the tape
        }
        return true;
    }
    void LeaveField() override {
        if (m_again > 0) {
            --m_again;
        } else {
            Take(Kind::Leave);
        }
    }
    void EnterElement(size_t) override {
        if (!m_again) Take(Kind::Element);
    }
    // Past the component's last entry, as Record left it.
    void End() { Take(Kind::End); }
    // Read again, an array is the length its reader asks for, each element keeping its value.
    size_t BeginArray(size_t count) override { return m_again ? count : static_cast<size_t>(Take(Kind::Array).i); }
    void EnterKey(const std::string&) override {}
    bool IsNull() override {
        if (m_again || m_at >= m_in.size() || m_in[m_at].kind != Kind::Null) return false;
        ++m_at;
        return true;
    }
    void WriteNull() override {}
    void Value(bool& v) override {
        if (!m_again) v = Take(Kind::Bool).b;
    }
    void Value(int64_t& v) override {
        if (!m_again) v = Take(Kind::Int).i;
    }
    void Value(double& v) override {
        if (m_again) return;
        // Integers and floats that a visit widens to double come back as they went.
        const Entry& e = Next();
        v = e.kind == Kind::Int     ? static_cast<double>(e.i)
            : e.kind == Kind::Float ? e.f
                                    : Check(e, Kind::Double).d;
    }
    void Value(float& v) override {
        if (!m_again) v = Take(Kind::Float).f;
    }
    void Value(std::string& v) override {
        if (!m_again) v = Take(Kind::String).s;  // keeps v's storage
    }
    void Color(Vec4& v) override {
        if (!m_again) v = Take(Kind::Color).color;
    }
    void ObjectRef(Object*, std::function<bool(Object*)> set) override {
        if (m_again) return;
        const Entry& e = Take(Kind::Ref);
        set(e.i >= 0 ? m_tree[static_cast<size_t>(e.i)] : e.outside.Get());
    }
    bool AssetPointer(std::shared_ptr<void>& asset) override {
        if (!m_again) asset = Take(Kind::Asset).asset;  // read again: `asset` holds the field's own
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
    int m_again = 0;  // depth inside a field read again to be checked
};

}  // namespace

bool FieldTape::Record(Component& c, const std::vector<Object*>& tree) {
    Recorder r(m_entries, tree);
    try {
        c.Fields(r);
    } catch (const std::exception&) {
        return false;
    }
    r.End();
    return r.kept();
}

void FieldTape::Play(Component& c, const std::vector<Object*>& tree, size_t& at) const {
    Player p(m_entries, tree, at);
    c.Fields(p);
    p.End();  // a component that took fewer values than it gave would hand the rest to the next
}

}  // namespace engine
