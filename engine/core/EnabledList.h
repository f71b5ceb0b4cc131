#pragma once
// A view of the world's enabled components of one class (World::enabled<T>()), in a header of
// its own so that a class handing one out (Canvas) need not include the world.

#include <cstddef>
#include <iterator>
#include <vector>

namespace weave {

class Component;

/// The enabled components of class T (exactly T), in the order they were enabled; kept as the
/// lifecycle enables and disables them, so nothing searches the scene. Valid until a
/// component of T is next enabled or disabled.
template <class T>
class EnabledList {
public:
    explicit EnabledList(const std::vector<Component*>* items) : items_(items) {}
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    T* operator[](size_t i) const { return static_cast<T*>((*items_)[i]); }
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        explicit iterator(std::vector<Component*>::const_iterator it) : it_(it) {}
        T* operator*() const { return static_cast<T*>(*it_); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

    private:
        std::vector<Component*>::const_iterator it_;
    };
    iterator begin() const { return iterator(items_ ? items_->begin() : kNone.begin()); }
    iterator end() const { return iterator(items_ ? items_->end() : kNone.end()); }

private:
    static inline const std::vector<Component*> kNone;
    const std::vector<Component*>* items_;
};

}  // namespace weave
