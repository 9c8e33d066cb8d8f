#pragma once

// Objects of the scene (nodes and components) and weak, generation-checked
// handles to them.
//
// Every Object takes a slot in a process-wide table when it is made; the slot's
// generation changes when the object is deleted, so a Ref held anywhere (a
// routine, a tween, a listener, a screen's field) can always ask whether its
// object still exists. A Ref never keeps an object alive.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is never used: a default ObjectId names nothing
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    // Objects are never copied: Node::Clone makes a new component of the
    // same type and copies what its Bind declares.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    // True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroyPending() const { return destroy_pending_; }

    // True while an object with this id exists.
    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);
    // How many objects exist now (for tests and benchmarks).
    static std::size_t LiveCount();

protected:
    Object();

private:
    friend class Node;
    friend class Component;
    friend class World;
    ObjectId id_;
    bool destroy_pending_ = false;
};

// A weak handle: Get() is null once the object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer_(object), id_(object ? object->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return pointer_ && Object::IsAlive(id_) ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return id_; }
    void Reset() { *this = Ref(); }

private:
    T* pointer_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
