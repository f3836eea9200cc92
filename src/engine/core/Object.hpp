#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by every Ref to one object; cleared when the object is destroyed.
struct ObjectHandle {
    class Object* target = nullptr;
};

// Base of scene objects and components: an id, and the handle that Refs follow.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    // True once Destroy has been requested and taken effect is near; the object still exists until the end of frame.
    bool IsDestroying() const { return destroying_; }

protected:
    void MarkDestroying() { destroying_ = true; }
    friend class Scene;

private:
    uint64_t id_;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroying_ = false;
};

// A weak reference that reads empty once its target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->Handle();
        ptr_ = target;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.RawHandle()), ptr_(other.Get()) {}

    T* Get() const { return (handle_ && handle_->target) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        handle_.reset();
        ptr_ = nullptr;
    }
    const std::shared_ptr<ObjectHandle>& RawHandle() const { return handle_; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace engine
