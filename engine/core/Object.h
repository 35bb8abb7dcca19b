#pragma once

#include <memory>

namespace engine {

/// Base of everything a handle can point at (scene objects and components).
/// The life token expires when the object is freed, which is what handles observe.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return token_; }
    /// True once destruction was requested; the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDestroyPending() { destroyPending_ = true; }

    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
    bool destroyPending_ = false;
};

/// A non-owning reference that reads as none once its target has been freed, so code can test
/// for "missing (null or destroyed)" with one check.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
    Handle(T* target)          // NOLINT(google-explicit-constructor): authored references are plain pointers
        : target_(target), token_(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)  // NOLINT(google-explicit-constructor)
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
