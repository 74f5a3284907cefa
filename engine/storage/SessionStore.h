#pragma once
// Records and string flags that live for one run only, never written anywhere. Records are held
// by reference: what Get returns is the stored object itself, so edits through it are seen by
// the next Get.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class SessionStore {
public:
    template <class T>
    void Set(const std::string& key, std::shared_ptr<T> record) {
        m_records[key] = Entry{std::move(record), std::type_index(typeid(T))};
    }
    // The record under `key`, or null when absent or stored as another type.
    template <class T>
    std::shared_ptr<T> Get(const std::string& key) const {
        const auto it = m_records.find(key);
        if (it == m_records.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.value);
    }
    // The record under `key`, made with T's defaults first when absent or of another type.
    template <class T>
    T& GetOrCreate(const std::string& key) {
        std::shared_ptr<T> r = Get<T>(key);
        if (!r) {
            r = std::make_shared<T>();
            Set(key, r);
        }
        return *r;
    }
    bool HasKey(const std::string& key) const { return m_records.count(key) > 0; }
    void DeleteKey(const std::string& key) { m_records.erase(key); }

    void SetFlag(const std::string& key, std::string value) { m_flags[key] = std::move(value); }
    std::string GetFlag(const std::string& key, const std::string& defaultValue = "") const {
        const auto it = m_flags.find(key);
        return it == m_flags.end() ? defaultValue : it->second;
    }
    bool HasFlag(const std::string& key) const { return m_flags.count(key) > 0; }
    void DeleteFlag(const std::string& key) { m_flags.erase(key); }

    // Forgets every record and flag.
    void Clear() {
        m_records.clear();
        m_flags.clear();
    }

private:
    struct Entry {
        std::shared_ptr<void> value;
        std::type_index type = typeid(void);
    };
    std::map<std::string, Entry> m_records;
    std::map<std::string, std::string> m_flags;
};

}  // namespace engine
