#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "util/Phase.hpp"

class RotateAround;

// A coin left by a destroyed letter: rests a moment, flies to the top edge of the screen and pays out there.
class Coin : public engine::Component {
public:
    static constexpr int kCoinValue = 2;
    static constexpr float kFlightSpeed = 10.0f;  // world units per second of game time
    static constexpr double kRestTime = 1.0;      // seconds before the flight

    glm::vec3 destination{0.0f};
    engine::Ref<RotateAround> rotateCoin;

    // A step of the flight; the last one pays.
    void OnChange(glm::vec3 curPos, Phase phase);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Flight();
    void PayOut();
    bool paid_ = false;
};
