#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

// The game scene's background: shows the picture the player chose ("KEY_GameBgTextureIndex") on the
// sprite of its own object.
class SetGameBgTexture : public engine::Component {
public:
    static constexpr const char* kTag = "GameBgTex";

    std::vector<std::string> GameBgTextures;  // pictures under assets/, in choice order

    void Start() override;
    // The picture of a stored index; picture 0 for an index outside the list (logged once a run).
    const std::string& PictureFor(int index) const;
    // Puts the picture of index on the sprite of the object (or its own).
    void Apply(int index, engine::GameObject* target = nullptr) const;

    // The pictures the game ships, in choice order.
    static std::vector<std::string> DefaultPictures();
};
