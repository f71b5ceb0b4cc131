#pragma once
// Sole ownership of an object whose class the owner need not see. Like std::unique_ptr, but
// the deleter is taken where the object is handed over, when its class is complete, so a
// header that holds an Owned<T> needs only `class T;`. This is how the world holds the
// services of the folders above core without including them.

#include <cstddef>
#include <memory>
#include <utility>

namespace weave {

template <class T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    /// From a unique_ptr to T or to a class derived from it (T's destructor must be virtual then).
    template <class U>
    Owned(std::unique_ptr<U> p) : ptr_(p.release()), delete_(&deleteAs) {}
    Owned(Owned&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), delete_(o.delete_) {}
    Owned& operator=(Owned&& o) noexcept {
        if (this != &o) {
            reset();
            ptr_ = std::exchange(o.ptr_, nullptr);
            delete_ = o.delete_;
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    /// Hands the object to a unique_ptr, where T is complete.
    std::unique_ptr<T> release() { return std::unique_ptr<T>(std::exchange(ptr_, nullptr)); }
    void reset() {
        if (ptr_) delete_(std::exchange(ptr_, nullptr));
    }

private:
    static void deleteAs(T* p) { delete p; }
    T* ptr_ = nullptr;
    void (*delete_)(T*) = nullptr;
};

}  // namespace weave
