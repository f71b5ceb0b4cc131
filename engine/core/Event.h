#pragma once
// A class-wide event. Handlers run in subscription order. Raising works on the handler
// list as it stood when the raise began (copy on write), so handlers may subscribe or
// unsubscribe while it runs, and raising allocates nothing.

#include <functional>
#include <memory>
#include <vector>

namespace weave {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// `key` identifies the subscriber for unsubscribe (usually the component).
    void subscribe(const void* key, Handler h) {
        auto next = std::make_shared<List>(*list_);
        next->push_back({key, std::move(h)});
        list_ = std::move(next);
    }
    /// Removes the last handler subscribed with `key`, as a delegate removal does.
    void unsubscribe(const void* key) {
        if (!key) return;  // the installed empty handler stays
        auto next = std::make_shared<List>(*list_);
        for (auto it = next->rbegin(); it != next->rend(); ++it)
            if (it->key == key) {
                next->erase(std::next(it).base());
                break;
            }
        list_ = std::move(next);
    }
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        for (auto& e : *snapshot) e.handler(args...);
    }
    size_t handlerCount() const { return list_->size(); }

private:
    struct Entry {
        const void* key;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
};

/// An event whose first handler is an empty one installed up front and never removed.
template <class... Args>
class ClassEvent : public Event<Args...> {
public:
    ClassEvent() { this->subscribe(nullptr, [](Args...) {}); }
};

}  // namespace weave
