#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

/// The per-device store of the saved game: integers, floats and strings by key.
///
/// Values live in memory and reads never touch the disk. Writes collect into the changes of the
/// current frame; EndFrame hands them to Commit in one piece, so a subclass that persists them
/// can keep a frame's changes together. This base class keeps everything in memory only.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    /// One frame's changes: a value to write, or nullopt to delete the key.
    struct ChangeSet {
        bool deleteAll = false;  ///< applied before the changes
        std::map<std::string, std::optional<Value>> changes;
        bool Empty() const { return !deleteAll && changes.empty(); }
        /// Folds a later frame's changes into these, so that writing the result once gives the
        /// same store as writing both in order.
        void Append(ChangeSet later);
    };

    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    /// Reading a key stored as another type gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.contains(key); }

    /// Writing the value already stored (same type and value) changes nothing.
    void SetInt(const std::string& key, int value) { Set(key, Value(value)); }
    void SetFloat(const std::string& key, float value) { Set(key, Value(value)); }
    void SetString(const std::string& key, const std::string& value) { Set(key, Value(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Hands this frame's changes to Commit; does nothing when nothing changed.
    void EndFrame();
    /// Commits what is pending and waits until it is durable (app pause, quit, explicit save).
    void Save();

    std::size_t Size() const { return values_.size(); }

    /// Called on the writer's thread each time a write has finished (the front end's loop is
    /// woken by it); none by default. Set it before the first frame.
    virtual void SetWrittenCallback(std::function<void()> callback) { (void)callback; }

    /// Where the saved game stands this session, so the player can be told when progress is at
    /// risk. This in-memory base is always fine: it never meant to keep anything.
    struct Status {
        /// Changes reach the disk; false when the file could only be read or not opened at all,
        /// so this session's progress will not be kept.
        bool persistent = true;
        /// The stored values were read, but the file cannot be written (a read-only file or folder).
        bool readOnly = false;
        /// The save was unreadable: it was kept aside and this session started a new one.
        bool startedAfresh = false;
        /// The last write failed (a full disk): the changes wait in memory and are tried again.
        bool writeFailing = false;
    };
    virtual Status SaveStatus() const { return {}; }

protected:
    /// Persists one frame's changes; called on the main thread. The base keeps nothing.
    virtual void Commit(ChangeSet changes) { (void)changes; }
    /// Blocks until every committed change set is durable.
    virtual void WaitForCommits() {}
    /// For loading: puts a value in memory without recording it as a change.
    void Load(const std::string& key, Value value) { values_[key] = std::move(value); }

private:
    void Set(const std::string& key, Value value);

    std::unordered_map<std::string, Value> values_;
    ChangeSet pending_;
};

}  // namespace engine
