#include "engine/core/Compat.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <type_traits>

namespace {
using engine::compat::BuiltinSourceLocation;

BuiltinSourceLocation Caller(BuiltinSourceLocation where = BuiltinSourceLocation::current()) { return where; }
}  // namespace

// The stand-in for std::source_location names the caller of a function that takes it as a default.
TEST(Compat, BuiltinSourceLocationNamesTheCallSite) {
    const std::uint_least32_t line = __LINE__ + 1;
    const BuiltinSourceLocation where = Caller();
    EXPECT_EQ(where.line(), line);
    EXPECT_TRUE(std::string_view(where.file_name()).ends_with("compat_test.cpp")) << where.file_name();
    EXPECT_NE(std::string_view(where.function_name()).find("TestBody"), std::string_view::npos) << where.function_name();

    const BuiltinSourceLocation none;
    EXPECT_EQ(none.line(), 0u);
    EXPECT_STREQ(none.file_name(), "");
}

// A full standard library is used as it is (g++ and the native build).
#if defined(__cpp_lib_source_location)
static_assert(std::is_same_v<engine::compat::source_location, std::source_location>);
#endif
#if defined(__cpp_lib_coroutine)
static_assert(std::is_same_v<engine::compat::coroutine_handle<>, std::coroutine_handle<>>);
#endif
#if defined(__cpp_lib_smart_ptr_for_overwrite)
static_assert(std::is_same_v<decltype(engine::compat::make_unique_for_overwrite<char[]>(4)), std::unique_ptr<char[]>>);
#endif
