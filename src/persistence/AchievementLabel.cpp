/*
 * Fills one achievement row at start: the name comes from AchivementLabel2::DisplayName, so both
 * panels word it alike, and the stored boolean picks the colours.
 */
#include "persistence/AchievementLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "persistence/AchivementLabel2.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"

engine::Image* AchievementLabel::outline() const { return gameObject()->GetComponent<engine::Image>(); }

void AchievementLabel::Start() {
    engine::Image* sprite_Outline = outline();
    if (engine::Label* l = label_AchieveName.Get()) l->SetText(AchivementLabel2::DisplayName(achieveIndex));
    std::optional<bool> reached;
    if (engine::PreferenceStore* store = kPrefs::Store())
        reached = kPrefs::ParseBoolean(store->GetString(D::Keys::GameStats::LevelAchievementKey(achieveIndex), ""));
    // With no store or no readable boolean the row keeps the colours it was built with; its name
    // is already set by then.
    if (!reached) {
        engine::Log::Info("bhhhh");
        return;
    }
    // Outline and picture are tested separately, so a row lacking one still colours the other.
    if (sprite_Outline) sprite_Outline->SetColor(*reached ? kReachedOutline : kOpenOutline);
    if (engine::Image* img = sprite_AchieveImage.Get()) img->SetColor(*reached ? kReachedImage : kOpenImage);
}
