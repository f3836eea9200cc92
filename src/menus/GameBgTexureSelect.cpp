/*
 * Builds one button per background picture from a template, and on a click stores the picked index
 * and shows that picture at once. The index travels in the button's object name: Awake appends it,
 * and OnClick and MarkChosen read it back. The buttons must exist before the stored choice can be
 * marked.
 */
#include "menus/GameBgTexureSelect.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kString.hpp"

void GameBgTexureSelect::Awake() {
    // OnEnable calls this too, so the guard keeps a second run from adding every button again.
    if (built_) return;
    built_ = true;
    // A background set beforehand is kept; the search by tag only fills an empty reference, with
    // the first object found.
    if (!background) {
        auto found = scene()->FindGameObjectsWithTag(SetGameBgTexture::kTag);
        if (!found.empty()) background = engine::Ref<engine::GameObject>(found.front());
    }
    if (!background) engine::Log::Info("Can't find the background object (tag GameBgTex)");

    engine::PreferenceStore* store = kPrefs::Store();
    if (store && !store->HasKey(D::Keys::GameOptions::GameBgTextureIndex)) {
        engine::Log::Info("Can't find key");
        store->SetInt(D::Keys::GameOptions::GameBgTextureIndex, 0);
    }
    // The source's list replaces any set on this component, so the choices match the pictures that
    // it applies.
    if (SetGameBgTexture* source = setGameBgTexture.Get()) pictures = source->GameBgTextures;

    engine::Grid* grid = uiGrid_GameBgTexSelect.Get();
    if (!grid || !buttonTemplate.valid()) {
        engine::Log::Warning("GameBgTexureSelect: no grid or button template; no choices shown");
        return;
    }
    engine::Ref<GameBgTexureSelect> self(this);
    for (size_t i = 0; i < pictures.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(buttonTemplate, grid->transform());
        if (!copy) continue;
        // The suffix is the picture's index, counted from 0; renaming a copy would break both the
        // click and the highlight.
        copy->SetName(buttonTemplate.name() + "_" + std::to_string(i));
        auto* button = copy->GetComponent<engine::Button>();
        if (!button) continue;
        engine::Ref<engine::Button> ref(button);
        // Both references are tested at the click, since the selector or the button may be gone by
        // then.
        button->onClick.Add([self, ref] {
            if (self && ref) self->OnClick(ref.Get());
        });
        if (engine::Transform* pic = copy->transform()->Find("Picture"))
            if (auto* img = pic->gameObject()->GetComponent<engine::Image>()) img->picture = pictures[i];
        if (auto* own = copy->GetComponent<engine::Image>()) own->SetColor(engine::Color::White());
        buttons.push_back(ref);
    }
    // Asks the grid to lay out its children, now that all the copies are in.
    grid->repositionNow = true;
}

void GameBgTexureSelect::OnEnable() {
    Awake();  // builds the buttons once
    // A stored index outside the list shows the first picture (SetGameBgTexture): that one is in use.
    int index = kPrefs::GetInt(D::Keys::GameOptions::GameBgTextureIndex, 0);
    // With 5 buttons a stored 7 becomes 0. Only the highlight uses this value; the stored one is
    // left as it is.
    if (index < 0 || static_cast<size_t>(index) >= buttons.size()) index = 0;
    MarkChosen(index);
}

void GameBgTexureSelect::MarkChosen(int index) {
    for (const engine::Ref<engine::Button>& b : buttons) {
        engine::Button* button = b.Get();
        if (!button) continue;
        auto* own = button->GetComponent<engine::Image>();
        if (!own) continue;
        // A name without a number gives an empty optional, which equals no index, so that button
        // turns white.
        own->SetColor(kString::GetIntFromString(button->gameObject()->name()) == index ? kChosen : engine::Color::White());
    }
}

// A name without a number ends the click before anything is stored, applied or played.
void GameBgTexureSelect::OnClick(engine::Button* button) {
    std::optional<int> index = kString::GetIntFromString(button->gameObject()->name());
    if (!index) return;
    if (engine::PreferenceStore* store = kPrefs::Store())
        store->SetInt(D::Keys::GameOptions::GameBgTextureIndex, *index);
    // An applier on the background itself comes first; otherwise the shared source is told to
    // apply the picture to that object. Without a background the choice is still stored and
    // marked.
    if (engine::GameObject* bg = background.Get()) {
        if (SetGameBgTexture* applier = bg->GetComponent<SetGameBgTexture>())
            applier->Apply(*index);
        else if (SetGameBgTexture* source = setGameBgTexture.Get())
            source->Apply(*index, bg);
    }
    MarkChosen(*index);
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
