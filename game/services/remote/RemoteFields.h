#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

/// The fields of a component that remote settings may write, by path ("storeVersion"). A
/// component lists its own members once, in its constructor, so bindings never reach a field
/// the component did not offer. A field may also be a setter, for a value that must be acted
/// on as it arrives (a text to parse); it is bound as "string".
class RemoteFields {
public:
    using StringSetter = std::function<void(const std::string&)>;
    using Field = std::variant<bool*, float*, int*, std::string*, StringSetter>;

    /// `field` must be a member of the component that owns this list.
    void Add(std::string path, Field field) { fields_.insert_or_assign(std::move(path), field); }
    /// The field at `path`, or nullptr.
    const Field* Find(std::string_view path) const {
        const auto it = fields_.find(path);
        return it == fields_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Field, std::less<>> fields_;
};
