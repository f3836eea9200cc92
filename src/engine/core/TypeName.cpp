/*
 * Demangles a type's name and strips its outer namespaces, falling back to the raw name when
 * demangling fails.
 */
#include "engine/core/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string s = (status == 0 && d) ? d.get() : t.name();
    // Drop template arguments' namespaces only at the outer level.
    auto lt = s.find('<');
    std::string head = lt == std::string::npos ? s : s.substr(0, lt);
    // Searching only before '<' leaves arguments alone: "engine::Box<a::B>" becomes "Box<a::B>".
    auto pos = head.rfind("::");
    if (pos != std::string::npos) s = s.substr(pos + 2);
    return s;
}
}  // namespace engine
