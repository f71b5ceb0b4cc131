#pragma once
// clang 14 inside Emscripten ships only <experimental/coroutine>; g++ 12 ships <coroutine>.
// Everything else includes this file and uses weave::coro.

#if __has_include(<coroutine>) && (!defined(__clang__) || __clang_major__ >= 15)
#include <coroutine>
namespace weave::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace weave::coro
#else
#include <experimental/coroutine>
namespace weave::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace weave::coro
#endif
