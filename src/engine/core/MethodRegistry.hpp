#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;
class GameObject;

// Argument-less operations registered by component name and operation name, for calls by name.
class MethodRegistry {
public:
    using Method = std::function<void(Component&)>;
    static void Register(std::string component, std::string operation, Method m);
    template <class T>
    static void Register(std::string component, std::string operation, void (T::*fn)()) {
        Register(std::move(component), std::move(operation), [fn](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)();
        });
    }
    static bool Has(std::string_view component, std::string_view operation);
    // Calls the operation on the named component of the object; false (with a warning) if either is missing.
    static bool Invoke(GameObject* target, std::string_view component, std::string_view operation);
    static bool Invoke(Component& target, std::string_view operation);

private:
    static std::map<std::pair<std::string, std::string>, Method, std::less<>>& Table();
};

}  // namespace engine
