#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// One button of the level-select panel: shows its level's status whenever it is enabled; a press
// plays the level. A locked level answers a press too: it shakes, the error sound plays and a toast
// says what unlocks it.
class LevelSelectButton : public engine::Component {
public:
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeAmplitude = 10;  // canvas units

    // How the button looks in one status: a face graded from `face` at its foot to `top`, the lip under
    // it and the colour of its lines. The builder gives one per status, in the order of LevelFinishStatus
    // (a palette change gives new ones, then Refresh).
    struct Look {
        engine::Color face, top, lip, text;
    };

    int level = 1;
    engine::Ref<engine::Label> label_Status;
    std::array<Look, 4> looks{};
    engine::Ref<engine::Image> lip;
    std::vector<engine::Ref<engine::Label>> lines;  // every text on the face, the status among them

    void Awake() override;
    void OnEnable() override;
    void Refresh();
    void PlayLevel();
    // What unlocks level n: "Finish or skip level n - 1 first" (short: one line of a toast).
    static std::string UnlockHint(int level);

private:
    void RefuseLocked();
    bool shaking_ = false;
    float restX_ = 0;
};
