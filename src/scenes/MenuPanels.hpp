#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

#include "scenes/SceneParts.hpp"

namespace engine {
class Camera;
class GameObject;
class Grid;
class Label;
class Scene;
class Transform;
}  // namespace engine
class SetGameBgTexture;

// The panels both main menus show, each built by one builder from the look's Theme; what differs
// between the menus beyond the Theme (where things sit, how big) comes in as data.

// One row of figures: the caption on the left, the value on the right. Returns the value.
struct FigureRowOptions {
    const char* caption = "";
    glm::vec2 size{380, 46};
    glm::vec2 pos{0, 0};
    int captionSize = 22;
    int valueSize = 28;
    engine::Color value = engine::Color::White();
    // Room kept for the value under a larger text, in ems of its size ("999:59:59" needs about 5.6).
    float valueRoom = 2.4f;
};
engine::Label* FigureRow(engine::Scene& s, engine::Transform* parent, const Theme& theme, const FigureRowOptions& opt);

// A captioned block of figure rows ("LAST GAME"): the heading, then the rows one under the other, on a
// plate of the theme's rows colour when `plate` is named.
struct FigureSectionOptions {
    const char* name = "Section";  // the heading's
    const char* heading = "";
    glm::vec2 headingSize{440, 24};
    glm::vec2 headingPos{0, 0};
    engine::TextAnchor headingAlign = engine::TextAnchor::MiddleCenter;
    const char* plate = nullptr;
    glm::vec2 plateSize{0, 0};
    glm::vec2 platePos{0, 0};
    glm::vec2 rowSize{380, 46};
    glm::vec2 firstRow{0, 0};  // on the plate, else on the parent
    float rowStep = 46;        // downwards
    int captionSize = 22;
    int valueSize = 28;
    float valueRoom = 2.4f;  // as in FigureRowOptions
};
struct FigureLine {
    const char* caption;
    engine::Color value;
};
// Returns the rows' values, in the order of `lines`.
std::vector<engine::Label*> FigureSection(engine::Scene& s, engine::Transform* parent, const Theme& theme,
                                          const FigureSectionOptions& opt, std::initializer_list<FigureLine> lines);

// Where the settings sit on the panel.
struct SettingsLayout {
    float musicY = 0, soundY = 0;  // the volume rows
    int volumeFontSize = 22;
    glm::vec2 volumeCaption{120, 40};  // the caption's box, its centre at x -160
    glm::vec2 slider{270, 24};
    float sliderX = 75;
    float toggle = 40;            // the toggles' side
    float toggleCaptionX = 106;   // from the toggle's centre
    float leftX = 0, rightX = 0;  // the two columns of toggles
    float rowY[3] = {0, 0, 0};    // their three rows
    float accessCaptionY = 0;     // the heading of the accessibility toggles
    float accessRowY[2] = {0, 0};  // their two rows, in the same columns
    float lookY = 0;               // the row of the colours' and the text size's choices
    glm::vec2 backgroundCaption{440, 24};
    float backgroundCaptionY = 0;
    engine::TextAnchor backgroundAlign = engine::TextAnchor::MiddleCenter;
    glm::vec2 choices{440, 150};  // the row of background pictures
    float choicesY = 0;
    float choiceHeight = 150;    // a picture's cell (its frame ten units shorter)
    float choiceRadius = 12;     // a picture's frame; the picture is two units tighter
    bool themedChoices = false;  // the frames copy the scene's UITheme; the pictures take no taps
    float languageY = 0;         // the row of the two languages (the interface's, the words')
};
// The volumes, the graphics toggles, the background pictures and the languages, with the components that
// keep them (SettingControl, GameBgTexureSelect, NotifyGraphicsTweak, LanguageChooser) on `panel`.
void BuildSettingsPanel(engine::Scene& s, engine::GameObject* panel, engine::Transform* card, const Theme& theme,
                        const SettingsLayout& layout, SetGameBgTexture* pictures, engine::GameObject* background);

// The skill chart's caption and the column its rows go in.
struct SkillChartLayout {
    const char* name = "Rows";  // the column's
    glm::vec2 caption{440, 26};
    float captionY = 0;
    int captionSize = 18;
    glm::vec2 row{440, 44};
    float rowsY = 0;
};
// Returns the column's grid (13 rows, one per word length).
engine::Grid* BuildSkillChartPanel(engine::Scene& s, engine::Transform* card, const Theme& theme,
                                   const SkillChartLayout& layout);
// One row of the chart: the length on the left, the count on the right; the bar between them is the caller's.
struct SkillRowLayout {
    glm::vec2 size{440, 44};
    float nameX = -150;
    float countX = 185;
};
engine::Label* SkillRowName(engine::Scene& s, engine::GameObject* row, const Theme& theme,
                            const SkillRowLayout& layout);
engine::Label* SkillRowCount(engine::Scene& s, engine::GameObject* row, const Theme& theme,
                             const SkillRowLayout& layout);

// The background the player chose, behind the menu as the game scene shows it; `applier` gets the
// component that applies the choice.
engine::GameObject* BuildMenuBackground(engine::Scene& s, const engine::Camera& cam, SetGameBgTexture** applier);
