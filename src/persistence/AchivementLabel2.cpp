/*
 * Builds an achievement's display name from its enum text and, at start, switches on the child
 * that matches the stored state. The name goes to the row's own label and to the label inside that
 * child.
 */
#include "persistence/AchivementLabel2.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/AchievementType.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "settings/Language.hpp"

std::string AchivementLabel2::DisplayName(int achieveIndex) {
    const auto type = static_cast<AchievementType>(achieveIndex);
    const std::string_view id = ToString(type);
    // The prefixes are 5 and 6 characters long, underscore included. These two families use
    // translatable patterns filled with the achievement's number; other names just have
    // underscores turned into blanks.
    if (id.substr(0, 5) == "Make_") return TrF("Make {0} letter word", AchievementNumber(type));
    if (id.substr(0, 6) == "Score_") return TrF("Score {0}", AchievementNumber(type));
    std::string name(id);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

void AchivementLabel2::Start() {
    const std::string name = DisplayName(achieveIndex);
    if (engine::Label* l = label_AchieveName.Get()) l->SetText(name);

    std::optional<bool> reached;
    if (engine::PreferenceStore* store = kPrefs::Store())
        reached = kPrefs::ParseBoolean(store->GetString(D::Keys::GameStats::LevelAchievementKey(achieveIndex), ""));
    if (!reached) {
        engine::Log::Info("bhhhh");
        return;
    }
    // The other child is not switched off here, so the row relies on both starting inactive to
    // show just one.
    engine::Transform* child = transform()->Find(*reached ? "Enable" : "Disable");
    if (!child) return;
    if (engine::Transform* labelGo = child->Find("Label"))
        if (auto* text = labelGo->gameObject()->GetComponent<engine::Label>()) text->SetText(name);
    child->gameObject()->SetActive(true);
}
