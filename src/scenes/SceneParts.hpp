#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "audio/AudioMgr.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class Camera;
class Component;
class Grid;
class Image;
class Label;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

// Pieces the scene builders share.

// A widget's rectangle.
engine::RectTransform* Rt(engine::Component* c);
// A label of `size` points in `font` ("regular", "bold"), its box and place in canvas units.
engine::Label* Text(engine::Scene& s, engine::Transform* parent, const char* name, std::string text, int size,
                    engine::Color colour, const char* font, glm::vec2 box, glm::vec2 at,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// Two columns of `perColumn` cells, filled top to bottom, then the next column.
engine::Grid* TwoColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell,
                            int perColumn, glm::vec2 at);
// A rounded plate that takes no taps.
engine::Image* Plate(engine::Scene& s, engine::Transform* parent, const char* name, engine::Color colour,
                     glm::vec2 size, glm::vec2 at, float radius);

// The folder holding the game's assets: the app's asset root, else the source tree's assets/.
std::filesystem::path AssetDir();
// The orthographic main camera of the portrait play field, tagged "MainCamera", at z -10.
engine::Camera* AddMainCamera(engine::Scene& scene);
// D and PlayerPrefsManager, which every scene carries.
void AddPrefsObjects(engine::Scene& scene);
// An audio manager with every clip assigned and the given tracks; add it before D, so that the
// stored volumes are applied after the manager's own start values.
AudioMgr* AddAudioManager(engine::Scene& scene, std::vector<AudioMgr::Clip> music);
// A sound or music file of the assets by file name ("sounds/coin_picked.wav"); null if missing.
AudioMgr::Clip LoadClip(std::string_view relativePath);
// The word list as a text resource, read once per run; empty (with an error line) if missing.
std::shared_ptr<const std::string> WordListResource();
// The common words the spawner drops (assets/drop_words.txt); null when the file cannot be read.
std::shared_ptr<const std::string> DropWordListResource();
