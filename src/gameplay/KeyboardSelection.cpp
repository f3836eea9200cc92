/*
 * Walks the objects tagged "alphabet", keeps those that show the letter with their centre in view,
 * and hands each to a callback. ChooseAlphabet skips the selected cubes and keeps the best by
 * position; AnyAlphabetShows counts selected ones too, so a caller can tell a letter that is
 * absent from one whose cubes are all taken.
 */
#include "gameplay/KeyboardSelection.hpp"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "world/Alphabet.hpp"

using engine::GameObject;

namespace {
char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool InView(const glm::vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera no cube is filtered out.
    if (!cam) return true;
    const glm::vec3 c = cam->transform()->position();
    return std::abs(world.x - c.x) <= cam->viewWidth() * 0.5f && std::abs(world.y - c.y) <= cam->viewHeight() * 0.5f;
}

// Every letter in view that shows the letter, in the order of the scene's search by tag.
template <class F>
void ForEachShowing(char16_t letter, F&& f) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("alphabet")) {
        Alphabet* a = go->GetComponent<Alphabet>();
        if (!a || !KeyboardSelection::SameLetter(a->alphabetChar, letter)) continue;
        const glm::vec3 p = KeyboardSelection::CubeCentre(go);
        if (InView(p)) f(go, p);
    }
}
}  // namespace

glm::vec3 KeyboardSelection::CubeCentre(const GameObject* cube) {
    if (!cube) return glm::vec3(0.0f);
    if (auto* box = cube->GetComponent<engine::BoxCollider>())
        return cube->transform()->TransformPoint(glm::vec3(box->center(), 0.0f));
    return cube->transform()->position();
}

bool KeyboardSelection::SameLetter(char16_t a, char16_t b) { return Upper(a) == Upper(b); }

bool KeyboardSelection::ComesFirst(float ax, float ay, float bx, float by) {
    // At heights 1.0 and 1.2 the gap is within 0.25, so the smaller x wins even if that cube sits
    // higher; at 1.0 and 1.3 the lower cube wins whatever its x.
    if (std::abs(ay - by) <= kRowTolerance) return ax < bx;
    return ay < by;
}

GameObject* KeyboardSelection::ChooseAlphabet(char16_t letter, const std::vector<engine::Ref<GameObject>>& selected) {
    GameObject* best = nullptr;
    glm::vec3 bestAt{0.0f};
    ForEachShowing(letter, [&](GameObject* go, const glm::vec3& p) {
        for (const auto& s : selected)
            if (s.Get() == go) return;
        // On equal positions the cube found first stays.
        if (!best || ComesFirst(p.x, p.y, bestAt.x, bestAt.y)) {
            best = go;
            bestAt = p;
        }
    });
    return best;
}

bool KeyboardSelection::AnyAlphabetShows(char16_t letter) {
    bool any = false;
    ForEachShowing(letter, [&](GameObject*, const glm::vec3&) { any = true; });
    return any;
}
