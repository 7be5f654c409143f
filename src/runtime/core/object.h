// Lifetime of game objects and display nodes.
//
// An Object lives while a Ref owns it. One that loses its last owner (or never had one) is destroyed at the next
// destroyUnowned(), which the loop calls between frames, so a plain pointer stays good for a whole step. Links that
// may outlive their target are Handles.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace inkstride {

class Object;

namespace detail {

// Outlives its object for as long as a Handle refers to it.
struct Lifeline {
    Object* object = nullptr;
    int owners = 0;
    int handles = 0;
    bool queued = false;
};

void queueUnowned(Lifeline& line);
[[noreturn]] void failEmptyLink();

}  // namespace detail

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    detail::Lifeline* lifeline() const { return lifeline_; }

private:
    detail::Lifeline* lifeline_;
};

// Makes an object. It lasts until the end of the frame unless something takes a Ref to it.
template <std::derived_from<Object> T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    detail::queueUnowned(*object->lifeline());
    return object;
}

void destroyUnowned();
std::size_t liveObjectCount();

namespace detail {

struct Owning {
    static void acquire(Lifeline& line) { ++line.owners; }
    static void release(Lifeline& line) {
        if (--line.owners == 0) queueUnowned(line);
    }
};

struct Watching {
    static void acquire(Lifeline& line) { ++line.handles; }
    static void release(Lifeline& line);
};

template <class T, class Policy>
class Link {
public:
    Link() = default;
    Link(std::nullptr_t) {}
    Link(T* target) : Link(target, target ? target->lifeline() : nullptr) {}
    Link(const Link& other) : Link(other.target_, other.line_) {}
    Link(Link&& other) noexcept { swap(other); }
    template <class U, class OtherPolicy>
    requires(std::same_as<U, T> || std::convertible_to<U*, T*>) Link(const Link<U, OtherPolicy>& other)
        : Link(static_cast<T*>(other.get())) {}
    ~Link() {
        if (line_) Policy::release(*line_);
    }

    Link& operator=(Link other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return line_ && line_->object ? target_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) failEmptyLink();
        return *target;
    }

private:
    Link(T* target, Lifeline* line) : target_(target), line_(line) {
        if (line_) Policy::acquire(*line_);
    }
    void swap(Link& other) noexcept {
        std::swap(target_, other.target_);
        std::swap(line_, other.line_);
    }

    T* target_ = nullptr;
    Lifeline* line_ = nullptr;
};

}  // namespace detail

// Keeps its target alive. Two objects must not own each other.
template <class T>
using Ref = detail::Link<T, detail::Owning>;

// Reads null once its target has been destroyed.
template <class T>
using Handle = detail::Link<T, detail::Watching>;

}  // namespace inkstride
