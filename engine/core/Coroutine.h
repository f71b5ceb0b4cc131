#pragma once
// Older libc++ (inside some Emscripten releases) ships only <experimental/coroutine>;
// g++ 12 and newer libc++ ship <coroutine>.
// Everything else includes this file and uses weave::coro.

#if __has_include(<coroutine>)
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
