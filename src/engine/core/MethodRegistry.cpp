/*
 * Maps pairs of component and operation name to callables and runs them by name. A call on an
 * object first looks up the component, then goes through the overload for components, which
 * searches the table; each failed step logs its own warning and returns false.
 */
#include "engine/core/MethodRegistry.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

std::map<std::pair<std::string, std::string>, MethodRegistry::Method, std::less<>>& MethodRegistry::Table() {
    // Built on first use, so registrations made during static initialisation work in any order.
    static std::map<std::pair<std::string, std::string>, Method, std::less<>> t;
    return t;
}

void MethodRegistry::Register(std::string component, std::string operation, Method m) {
    // Registering the same pair again replaces the earlier operation.
    Table()[{std::move(component), std::move(operation)}] = std::move(m);
}

bool MethodRegistry::Has(std::string_view component, std::string_view operation) {
    return Table().count(std::pair<std::string, std::string>(component, operation)) > 0;
}

bool MethodRegistry::Invoke(Component& target, std::string_view operation) {
    std::string type = target.TypeName();
    // The search uses the component's own type name, so an operation registered under a base class
    // name is not found.
    auto it = Table().find(std::pair<std::string, std::string>(type, operation));
    if (it == Table().end()) {
        Log::Warningf("no operation '{}' registered for {}", operation, type);
        return false;
    }
    it->second(target);
    return true;
}

bool MethodRegistry::Invoke(GameObject* target, std::string_view component, std::string_view operation) {
    if (!target) {
        Log::Warningf("call of {}.{}: no target object", component, operation);
        return false;
    }
    Component* c = target->GetComponentByName(component);
    if (!c) {
        Log::Warningf("call of {}.{}: '{}' has no {}", component, operation, target->name(), component);
        return false;
    }
    return Invoke(*c, operation);
}

}  // namespace engine
