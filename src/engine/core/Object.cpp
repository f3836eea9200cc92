/*
 * Numbers objects from 1 and clears their handles on destruction, so Refs read empty.
 */
#include "engine/core/Object.hpp"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), handle_(std::make_shared<ObjectHandle>()) { handle_->target = this; }

Object::~Object() { handle_->target = nullptr; }

}  // namespace engine
