#pragma once
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/ui/Label.hpp"
#include "scenes/Theme.hpp"

namespace engine {
class Button;
class Camera;
class Component;
class GameObject;
class Grid;
class Image;
class ProgressBar;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

// Pieces the scene builders share. The widget helpers take a opt of designated fields, so a call reads
// as what it sets: Text(s, parent, {.name = "Title", .text = "Paused", .size = {380, 56}, .pos = {0, 246},
// .font = theme.bold, .fontSize = 40, .color = theme.text}). Sizes and positions are canvas units; a widget
// sits at `pos` from its parent's centre unless `anchors` (and `pivot`) place it otherwise.

struct Anchors {
    glm::vec2 min{0.5f, 0.5f};
    glm::vec2 max{0.5f, 0.5f};
};

struct TextOptions {
    const char* name = "Text";
    std::string text;
    glm::vec2 size{300, 40};
    glm::vec2 pos{0, 0};
    const char* font = "regular";
    int fontSize = 24;
    engine::Color color = engine::Color::White();
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
    std::optional<Anchors> anchors;
    std::optional<glm::vec2> pivot;
    bool stretch = false;  // fill the parent; size and pos then grow and shift it
    bool taps = false;     // a pointer target (a tap on a caption reaches the widget above it)
    std::optional<engine::Label::Overflow> overflow;
    std::optional<float> lineSpacing;
};

struct PlateOptions {
    const char* name = "Plate";
    glm::vec2 size{100, 100};
    glm::vec2 pos{0, 0};
    engine::Color color = engine::Color::White();
    float radius = 0;
    std::optional<engine::Color> outline;
    float outlineWidth = 0;
    std::optional<engine::Color> gradientTop;  // a vertical gradient from `color` at the foot
    std::optional<Anchors> anchors;
    std::optional<glm::vec2> pivot;
    bool stretch = false;
    bool taps = false;  // a pointer target
};

struct BarOptions {
    const char* name = "Bar";
    glm::vec2 size{300, 24};
    glm::vec2 pos{0, 0};
    engine::Color fill = engine::Color::White();
    engine::Color track = engine::Color::Clear();
    float radius = 0;
};

enum class ButtonStyle {
    Flat,    // the factory's rounded face
    Themed,  // copies the scene's UITheme (state tints, the label's face)
    Raised,  // a darker lip under a bright, graded face; clicks sound
};

struct ButtonOptions {
    const char* name = "Button";
    std::string text;
    glm::vec2 size{200, 60};
    glm::vec2 pos{0, 0};
    engine::Color color{0.22f, 0.27f, 0.42f, 1};
    const char* font = nullptr;  // null: the factory's bold
    int fontSize = 0;            // 0: the factory's, from the height
    float radius = -1;           // below 0: the style's
    ButtonStyle style = ButtonStyle::Flat;
    std::optional<Anchors> anchors;
    bool focusable = true;  // reached by keyboard focus
    std::function<void()> onClick;
};

// The scene's UITheme with its template button and label (hidden), which the themed widgets copy: the
// theme's button tints and bold face.
void AddUITheme(engine::Scene& s, engine::Transform* root, const Theme& theme);
// The presenter's alert box counts as an open alert screen.
void MarkAlertScreen(engine::GameObject* alertBox);
// The sound captions of a menu scene: a line on a dark plate at the top of the screen, above every panel
// and alert, clear of the buttons; hidden while no caption is due. (The game's HUD has its own.)
void AddSoundCaptionLine(engine::Scene& s, const Theme& theme);

// A widget's rectangle.
engine::RectTransform* Rt(engine::Component* c);
// An empty widget that fills its parent.
engine::RectTransform* Fill(engine::Scene& s, engine::Transform* parent, const char* name);
// An empty widget (a row, a block) of `size` at `pos`.
engine::RectTransform* Box(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 size,
                           glm::vec2 pos = {0, 0}, std::optional<Anchors> anchors = {});
// The root of a template's object (a row made at run time): a widget of `size` with no parent yet.
engine::GameObject* TemplateRoot(engine::Scene& s, const char* name, glm::vec2 size);
engine::Label* Text(engine::Scene& s, engine::Transform* parent, const TextOptions& opt);
// A label on a widget that already has its rectangle (a pill that fits the text); only the look of its TextOptions.
engine::Label* LabelOn(engine::GameObject* widget, const TextOptions& opt);
// A rounded plate; takes no taps unless asked.
engine::Image* Plate(engine::Scene& s, engine::Transform* parent, const PlateOptions& opt);
engine::Button* Button(engine::Scene& s, engine::Transform* parent, const ButtonOptions& opt);
// A bar that fills from the left over its track.
engine::ProgressBar* Bar(engine::Scene& s, engine::Transform* parent, const BarOptions& opt);
// A full-screen layer of `colour` that takes every tap, so nothing under it reacts.
engine::Image* DimLayer(engine::Scene& s, engine::Transform* parent, const char* name, engine::Color colour,
                        bool focusable = true);
// Two columns of `perColumn` cells, filled top to bottom, then the next column.
engine::Grid* TwoColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell,
                            int perColumn, glm::vec2 at);
// One column of `count` rows of `cell`, centred at `at`.
engine::Grid* ColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell, int count,
                         glm::vec2 at);

// A world object at `at` (local to `parent` when given).
engine::GameObject* WorldObject(engine::Scene& s, const char* name, glm::vec3 at, engine::Transform* parent = nullptr);
// A row-wise grid of `cell`s in a box of `size` at `pos`, `perLine` a row (0: all in one row).
engine::Grid* RowGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 size, glm::vec2 pos,
                      glm::vec2 cell, int perLine = 0);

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
// The word language's list as a text resource, read once per run; empty (with an error line) if missing.
std::shared_ptr<const std::string> WordListResource();
// The common words the spawner drops (the word language's drop list); null when the file cannot be read.
std::shared_ptr<const std::string> DropWordListResource();
