#pragma once
// Every look is made once per set of arguments and shared after that.

#include <map>

namespace art {

template <class Key, class Value, class Make>
const Value& cached(std::map<Key, Value>& cache, const Key& key, Make&& make) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

}  // namespace art
