#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// A named factory that builds an object tree, the code form of a stored scene object.
class Template {
public:
    using Builder = std::function<GameObject*(Scene&)>;
    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    GameObject* Build(Scene& scene) const;

private:
    std::string name_;
    Builder build_;
};

// Copies a template into the active scene. The new object's Awake and OnEnable run after the whole tree is built.
GameObject* Instantiate(const Template& t, const glm::vec3& position = glm::vec3(0),
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr,
                        bool keepWorldPosition = true);
GameObject* Instantiate(const Template& t, Transform* parent);

// Destroy at the end of the frame (or after a delay in game time).
class Component;
void Destroy(GameObject* go, double delay = 0);
void Destroy(Component* c, double delay = 0);

}  // namespace engine
