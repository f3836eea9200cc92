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
class UINotificationMgr;

// An achievement notice on the HUD (tag "achieveMsg"): a one-line card that pops in (fades in while motion
// is reduced), shows its lines one after another, fades out and removes itself. It keeps one size, so it fits between the ticker and the
// level banner. It runs on real time: fast or slow time does not change how long it can be read.
class AchievementMsg : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::Label> label;       // the line shown
    engine::Ref<engine::Image> background;  // the card behind it, fitted to the line
    std::string decoration = "[FFC83D]\u2605[-]";  // drawn on both sides of each line
    float popSeconds = 0.25f;
    float lineSeconds = 2.4f;  // each line, pop included
    float fadeSeconds = 0.6f;
    float paddingX = 28.0f;
    float minWidth = 220.0f;
    // No wider than the portrait canvas less a margin: a longer line (large text) shrinks to fit.
    float maxWidth = 500.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void AddLine(const std::string& text);
    // Every line given, in order; the one on show is lines()[shownLine()].
    const std::vector<std::string>& lines() const { return lines_; }
    int shownLine() const { return shown_; }
    // The lines not shown yet; a notice that replaces this one takes them over.
    std::vector<std::string> PendingLines() const;
    // The frame the notice was made in; achievements of that frame join it.
    int64_t createdFrame() const { return createdFrame_; }
    // Seconds of real time it stays with its present lines, fade included.
    float Lifetime() const { return lineSeconds * static_cast<float>(lines_.size()) + fadeSeconds; }

private:
    void Show(int index);
    void ApplyAlpha(float a);
    void AskForTurn();

    std::vector<std::string> lines_;
    int shown_ = -1;
    int64_t createdFrame_ = 0;
    double age_ = 0;
    double shownAt_ = 0;
    float labelAlpha_ = 1, backgroundAlpha_ = 1;
    // Hidden, its clock stopped, until its turn over the field comes (the scene's presenter says when), and
    // again while it steps aside for the player's word.
    bool onShow_ = false;
    bool still_ = false;  // motion was reduced when its first line came: no pops
    int fieldLine_ = 0;
    engine::Ref<UINotificationMgr> presenter_;
};
