#pragma once
// An event. Handlers run in subscription order. Raising works on the handler
// list as it stood when the raise began (copy on write), so handlers may subscribe or
// unsubscribe while it runs, and raising allocates nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ClassWide.h"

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

/// A class-wide event: its handlers belong to the world they were subscribed under, and a
/// new world starts with none (or with only the installed empty one, see ClassEvent).
template <bool InstallsEmptyHandler, class... Args>
class BasicClassWideEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    void subscribe(const void* key, Handler h) { event_->subscribe(key, std::move(h)); }
    void unsubscribe(const void* key) { event_->unsubscribe(key); }
    void raise(Args... args) const { event_->raise(args...); }
    size_t handlerCount() const { return event_->handlerCount(); }

private:
    static Event<Args...> initial() {
        Event<Args...> e;
        if constexpr (InstallsEmptyHandler) e.subscribe(nullptr, [](Args...) {});
        return e;
    }
    // A new world starts from `initial()` again; the copy shares its list until a subscribe.
    ClassWide<Event<Args...>> event_{initial()};
};

template <class... Args>
using ClassWideEvent = BasicClassWideEvent<false, Args...>;

/// A class-wide event whose first handler is an empty one installed up front and never removed.
template <class... Args>
using ClassEvent = BasicClassWideEvent<true, Args...>;

}  // namespace weave
