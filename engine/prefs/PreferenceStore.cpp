/*
 * Each change lands both in values_, which answers reads at once, and in pending_, which EndFrame
 * hands to the virtual Commit. A Set or DeleteKey that leaves values_ as it was records nothing.
 * Save does the same and then blocks in WaitForCommits.
 */
#include "engine/prefs/PreferenceStore.h"

#include <utility>

namespace engine {

namespace {
template <class T>
T Read(const std::unordered_map<std::string, PreferenceStore::Value>& values, const std::string& key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}
}  // namespace

void PreferenceStore::ChangeSet::Append(ChangeSet later) {
    // A later deleteAll wipes whatever these changes wrote, so they are dropped whole; otherwise
    // the later entry wins for its key.
    if (later.deleteAll || Empty()) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.changes) changes[key] = std::move(value);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const { return Read(values_, key, defaultValue); }

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(values_, key, defaultValue);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    const auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        // NaN never equals itself, so storing it again still records a change.
        if (it->second == value) return;
        it->second = value;
    }
    pending_.changes.insert_or_assign(key, std::move(value));
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    pending_.changes[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // deleteAll is applied first, so writes left here would bring deleted keys back.
    pending_.changes.clear();
    pending_.deleteAll = true;
}

void PreferenceStore::EndFrame() {
    if (pending_.Empty()) return;
    Commit(std::exchange(pending_, ChangeSet{}));
}

void PreferenceStore::Save() {
    EndFrame();
    WaitForCommits();
}

}  // namespace engine
