#pragma once
#include <string>
#include <typeinfo>

namespace engine {
// Class name without namespaces, e.g. "AudioMgr" for `AudioMgr` or "Camera" for `engine::Camera`.
std::string ShortTypeName(const std::type_info& t);
}  // namespace engine
