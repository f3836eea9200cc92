/*
 * Puts the chosen background on a sprite. Start reads the stored index, writing 0 first if there
 * is none, and Apply turns it into a picture through PictureFor.
 */
#include "menus/SetGameBgTexture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"

std::vector<std::string> SetGameBgTexture::DefaultPictures() {
    return {"backgrounds/dusk.png", "backgrounds/ember.png", "backgrounds/tide.png", "backgrounds/grove.png"};
}

const std::string& SetGameBgTexture::PictureFor(int index) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    if (GameBgTextures.empty()) return none;
    // With four pictures 0 to 3 are valid, while -1 and 4 both give picture 0.
    if (index < 0 || index >= static_cast<int>(GameBgTextures.size())) {
        // The stored choice is kept (a later build may have that picture); picture 0 stands in.
        static bool logged = false;
        // The flag is shared by all instances, so later bad indexes are not logged, even different
        // ones.
        if (!logged) {
            logged = true;
            engine::Log::Warningf("Background index {} is outside the {} pictures; showing picture 0", index,
                                  GameBgTextures.size());
        }
        return GameBgTextures.front();
    }
    return GameBgTextures[static_cast<size_t>(index)];
}

void SetGameBgTexture::Apply(int index, engine::GameObject* target) const {
    engine::GameObject* go = target ? target : gameObject();
    if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) sprite->picture = PictureFor(index);
}

void SetGameBgTexture::Start() {
    engine::PreferenceStore* store = kPrefs::Store();
    // Without a store the sprite keeps the picture it already has.
    if (!store) return;
    if (!store->HasKey(D::Keys::GameOptions::GameBgTextureIndex)) {
        engine::Log::Info("Can't find key, setting it to default");
        // Writing the default makes the key exist, so the message above does not come back on the
        // next start.
        store->SetInt(D::Keys::GameOptions::GameBgTextureIndex, 0);
    }
    Apply(store->GetInt(D::Keys::GameOptions::GameBgTextureIndex, 0));
}
