#pragma once

namespace engine {
class Scene;
}

// A small scene of falling boxes: one spinning, one whose rotation is frozen.
void BuildDemoScene(engine::Scene& scene);
