#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// An achievement notice on the HUD (tag "achieveMsg"): pops in, holds, fades out and removes itself.
// Achievements unlocked in the same frame share one notice, one line each, so none goes unseen.
// It runs on real time, so fast or slow time does not change how long it can be read.
class AchievementMsg : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::Label> label;       // the achievement lines
    engine::Ref<engine::Label> caption;     // the fixed heading above them
    engine::Ref<engine::Image> background;  // the card behind both, fitted to the text
    float popSeconds = 0.25f;
    float holdSeconds = 2.6f;
    float fadeSeconds = 0.6f;
    float paddingX = 44.0f;
    float paddingY = 22.0f;

    void Awake() override;
    void Update() override;

    void AddLine(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    // The frame the notice was made in; lines of a later frame get a notice of their own.
    int64_t createdFrame() const { return createdFrame_; }
    // Seconds of real time it stays, fade included.
    float Lifetime() const { return popSeconds + holdSeconds + fadeSeconds; }

private:
    void Fit();
    void ApplyAlpha(float a);

    std::vector<std::string> lines_;
    int64_t createdFrame_ = 0;
    double age_ = 0;
    float labelAlpha_ = 1, captionAlpha_ = 1, backgroundAlpha_ = 1;
};
