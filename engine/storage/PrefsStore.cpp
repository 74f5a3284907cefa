#include "engine/storage/PrefsStore.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/JsonVisitors.h"

namespace engine {

using nlohmann::json;

namespace {
std::string PathIn(const std::string& dataDir, const char* fileName) {
    if (dataDir.empty()) return {};
    return dataDir.back() == '/' ? dataDir + fileName : dataDir + "/" + fileName;
}
}  // namespace

PrefsStore::PrefsStore(const std::string& dataDir)
    : m_values(std::make_unique<json>(json::object())), m_file(PathIn(dataDir, FILE_NAME)) {}

PrefsStore::~PrefsStore() = default;

StoreSource PrefsStore::Load() {
    return m_file.Load(*m_values);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = m_values->find(key);
    if (it == m_values->end() || !it->is_number_integer()) return defaultValue;
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = m_values->find(key);
    // An integer is accepted: a hand-edited file may well say 3 for 3.0.
    if (it == m_values->end() || !it->is_number()) return defaultValue;
    // Past float's range, as an int past int's range: the default, never an undefined conversion.
    const double v = it->get<double>();
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return defaultValue;
    return static_cast<float>(v);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = m_values->find(key);
    if (it == m_values->end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Put(key, json(value));
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    // Through the field writer, so the file reads 0.1 rather than 0.10000000149011612.
    json j;
    JsonWriter(j).Value(value);
    Put(key, std::move(j));
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, json(value));
}

bool PrefsStore::HasKey(const std::string& key) const {
    return m_values->contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (m_values->erase(key) > 0) Flush();
}

void PrefsStore::DeleteAll() {
    if (m_values->empty() && m_file.fileIsGood()) return;
    *m_values = json::object();
    Flush();
}

bool PrefsStore::Flush() {
    return m_file.Save(*m_values);
}

void PrefsStore::Put(const std::string& key, json value) {
    json& slot = (*m_values)[key];
    // Setting what is already there changes nothing on disk, so it costs no write.
    if (slot.type() == value.type() && slot == value && m_file.fileIsGood()) return;
    slot = std::move(value);
    Flush();
}

}  // namespace engine
