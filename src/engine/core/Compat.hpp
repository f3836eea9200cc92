#pragma once
// What an older standard library lacks, in one place: the code names coroutines and source locations
// through engine::compat, which is plain std wherever the library has them (g++ and a current libc++).
// Emscripten's libc++ 13 has the coroutine types only in <experimental/coroutine> (its clang 14 takes
// them from there), no std::source_location and no std::make_unique_for_overwrite.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_coroutine)
#include <coroutine>
#define VORNEL_COMPAT_STD_COROUTINE 1
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
#define VORNEL_COMPAT_STD_COROUTINE 0
#else
#include <coroutine>
#define VORNEL_COMPAT_STD_COROUTINE 1
#endif

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

// An await_suspend that returns the next coroutine to run is a tail call; WebAssembly has those only
// with its tail-call feature, which browsers took up late. Without it the next coroutine is resumed
// by a plain call (one stack frame per routine that ends into its awaiting one).
#if !defined(VORNEL_COMPAT_NO_SYMMETRIC_TRANSFER) && defined(__wasm__) && !defined(__wasm_tail_call__)
#define VORNEL_COMPAT_NO_SYMMETRIC_TRANSFER 1
#endif

namespace engine::compat {

#if VORNEL_COMPAT_STD_COROUTINE
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif

// The call site from the compiler's builtins, with the members of std::source_location the code uses (no
// column: g++ 12 has no builtin for it); compiled everywhere so it is tested where the standard one exists.
class BuiltinSourceLocation {
public:
    static constexpr BuiltinSourceLocation current(const char* file = __builtin_FILE(),
                                                   const char* function = __builtin_FUNCTION(),
                                                   std::uint_least32_t line = __builtin_LINE()) noexcept {
        BuiltinSourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr BuiltinSourceLocation() noexcept = default;
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }

private:
    const char* file_ = "";
    const char* function_ = "";
    std::uint_least32_t line_ = 0;
};

#if defined(__cpp_lib_source_location)
using source_location = std::source_location;
#else
using source_location = BuiltinSourceLocation;
#endif

#if defined(__cpp_lib_smart_ptr_for_overwrite)
using std::make_unique_for_overwrite;
#else
// Only the array form, the one the code uses: the elements are left uninitialised.
template <class T>
    requires std::is_unbounded_array_v<T>
std::unique_ptr<T> make_unique_for_overwrite(std::size_t n) {
    return std::unique_ptr<T>(new std::remove_extent_t<T>[n]);
}
#endif

}  // namespace engine::compat
