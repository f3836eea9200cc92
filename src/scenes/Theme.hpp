#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderContext.hpp"

// Every colour, face and spacing the scene builders use, as one value per look and palette. The builders
// read nothing else. The defaults are the newer look's in the default palette; the classic look overrides
// what it draws differently. The in-play widgets (HUD, notifications, tutorial, loading screen) are drawn
// in the newer look in both. Three palettes: the default, a colour-safe one (blue and orange, told apart
// under each common colour-vision difference) and a high-contrast one (near-black and white, one yellow
// accent). Colours equal in one palette are equal in every palette, so an open screen can be re-coloured
// colour by colour (see SetPalette).
struct Theme {
    using Color = engine::Color;

    // Faces.
    const char* regular = "regular";
    const char* bold = "bold";

    // Text and figures.
    Color text{0.96f, 0.96f, 0.98f, 1.0f};
    Color muted{0.62f, 0.66f, 0.78f, 1.0f};
    Color accent{0.98f, 0.62f, 0.20f, 1.0f};   // the letters' warm orange
    Color heading{0.98f, 0.62f, 0.20f, 1.0f};  // section captions ("LAST GAME")
    Color gold{1.0f, 0.79f, 0.24f, 1.0f};
    Color ink{0.16f, 0.10f, 0.02f, 1.0f};  // text on gold
    Color good{0.45f, 0.87f, 0.55f, 1.0f};
    Color bad{0.97f, 0.47f, 0.45f, 1.0f};

    // Buttons.
    Color primary{0.98f, 0.62f, 0.20f, 1.0f};     // Play, Enter, Restart
    Color secondary{0.22f, 0.26f, 0.40f, 1.0f};   // Resume, Back
    Color tertiary{0.15f, 0.17f, 0.27f, 1.0f};    // the smaller menu buttons
    Color danger{0.86f, 0.31f, 0.27f, 0.85f};     // Quit, Reset: dark enough for white labels
    Color buttonHover{0.90f, 0.92f, 1.0f, 1.0f};  // the state tints themed buttons copy
    Color buttonPressed{0.72f, 0.72f, 0.80f, 1.0f};
    Color buttonDisabled{0.55f, 0.55f, 0.62f, 0.45f};

    // Menu panels.
    Color panel{0.09f, 0.10f, 0.17f, 0.94f};  // the main menu's cards, over the chosen picture
    Color panelEdge{1.0f, 1.0f, 1.0f, 0.10f};
    Color panelHeader{0.98f, 0.80f, 0.22f, 1.0f};  // classic: the strip carrying the title
    Color headerEdge{0.70f, 0.50f, 0.05f, 1.0f};
    Color shadow{0.0f, 0.0f, 0.0f, 0.35f};
    Color rows{1.0f, 1.0f, 1.0f, 0.05f};         // the plate under rows of figures
    Color rowFace{0.16f, 0.24f, 0.42f, 1.0f};    // classic: an achievement row's inner plate
    // Classic: the level buttons' faces by status (each also says it in words). A locked one keeps
    // levelFace, the face a level button is built with.
    Color levelFace{0.30f, 0.33f, 0.42f, 1.0f};
    Color levelOpen{0.22f, 0.52f, 0.88f, 1.0f};
    Color levelSkipped{0.88f, 0.52f, 0.18f, 1.0f};
    Color levelFinished{0.26f, 0.66f, 0.32f, 1.0f};
    Color dim{0.0f, 0.0f, 0.0f, 0.66f};          // classic: the layer under a board
    glm::vec2 panelSize{484, 690};
    float panelY = -95;  // below the title

    // In play: bars, cards and lines over the field.
    Color bar{0.07f, 0.08f, 0.14f, 0.88f};
    Color topBar{0.07f, 0.08f, 0.14f, 1.0f};  // opaque: cubes waiting above never show through
    Color badge{0.07f, 0.08f, 0.14f, 0.92f};
    Color glass{0.07f, 0.08f, 0.14f, 0.84f};  // ticker, floating lines, toasts
    Color plate{0.07f, 0.08f, 0.14f, 0.72f};  // the tutorial's instruction
    Color inset{0.04f, 0.05f, 0.09f, 0.92f};  // the word slot
    Color card{0.12f, 0.14f, 0.22f, 1.0f};    // opaque: pause, result, alert and tutorial cards
    Color edge{1.0f, 1.0f, 1.0f, 0.10f};
    Color cardRows{1.0f, 1.0f, 1.0f, 0.045f};
    Color cardDim{0.0f, 0.0f, 0.0f, 0.62f};
    Color alertDim{0.0f, 0.0f, 0.0f, 0.55f};
    Color quiet{0.26f, 0.30f, 0.42f, 1.0f};  // in-play secondary buttons
    Color coinEdge{0.72f, 0.45f, 0.0f, 1.0f};
    Color track{1.0f, 1.0f, 1.0f, 0.08f};    // the loading ring and bar before they fill
    Color alarm{0.95f, 0.16f, 0.14f, 1.0f};  // the loss warning
    Color alarmBadge{0.36f, 0.04f, 0.05f, 0.94f};
    Color alarmText{1.0f, 0.93f, 0.9f, 1.0f};
    Color glyph{1.0f, 1.0f, 1.0f, 1.0f};            // white marks on a coloured face
    Color picture{1.0f, 1.0f, 1.0f, 1.0f};          // the tint of pictures drawn as they are
    Color bannerPlate{0.98f, 0.62f, 0.20f, 0.95f};  // the tutorial's "how to play" banner
    // The achievement notice: a warmer card than the menus', with a gold rim.
    Color noticeCard{0.10f, 0.11f, 0.19f, 0.93f};
    Color noticeEdge{1.0f, 0.78f, 0.24f, 1.0f};
    Color noticeText{0.99f, 0.97f, 0.92f, 1.0f};

    // The house interstitial: a night-sky backdrop, the title in cubes of the letters' warm colours.
    Color houseBackdrop{0.05f, 0.06f, 0.12f, 1.0f};
    Color houseBackdropTop{0.16f, 0.12f, 0.30f, 1.0f};
    std::array<Color, 6> titleCubes{Color(0.949f, 0.600f, 0.290f), Color(0.922f, 0.341f, 0.341f),
                                    Color(0.949f, 0.788f, 0.298f), Color(0.910f, 0.435f, 0.235f),
                                    Color(0.961f, 0.651f, 0.137f), Color(0.851f, 0.325f, 0.310f)};
    Color houseButton{0.176f, 0.612f, 0.859f, 1.0f};

    // The play field: its backdrop, the letter cubes and the powerup badges.
    Color backdropBottom{0.051f, 0.071f, 0.133f, 1.0f};
    Color backdropTop{0.149f, 0.169f, 0.322f, 1.0f};
    std::array<Color, 7> cubes{Color(0.894f, 0.341f, 0.180f), Color(0.910f, 0.455f, 0.110f),
                               Color(0.839f, 0.184f, 0.294f), Color(0.761f, 0.271f, 0.176f),
                               Color(0.851f, 0.522f, 0.102f), Color(0.788f, 0.227f, 0.416f),
                               Color(0.918f, 0.373f, 0.271f)};  // warm tones dark enough for white letters
    Color letter{1.0f, 1.0f, 1.0f, 1.0f};
    Color letterShadow{0.25f, 0.05f, 0.0f, 0.35f};
    Color cubeOutline{0.0f, 0.0f, 0.0f, 0.25f};
    Color selectFrame{1.0f, 1.0f, 1.0f, 0.95f};
    Color selectHalo{1.0f, 0.788f, 0.235f, 0.95f};
    Color hintHalo{1.0f, 0.788f, 0.235f, 0.95f};
    Color hintMark{1.0f, 1.0f, 1.0f, 1.0f};
    Color hintMarkRim{0.10f, 0.08f, 0.20f, 1.0f};
    // Bomb, word hint, fast time, slow time: the foot and the top of each badge's gradient.
    std::array<Color, 4> powerupDisk{Color(0.106f, 0.118f, 0.169f), Color(0.427f, 0.247f, 0.847f),
                                     Color(0.082f, 0.639f, 0.290f), Color(0.114f, 0.435f, 0.847f)};
    std::array<Color, 4> powerupDiskTop{Color(0.227f, 0.247f, 0.333f), Color(0.608f, 0.420f, 1.0f),
                                        Color(0.239f, 0.863f, 0.478f), Color(0.353f, 0.690f, 1.0f)};
    Color powerupRim{1.0f, 1.0f, 1.0f, 0.9f};

    // In-play spacing, canvas units of the 540 x 960 portrait screen.
    float topBarHeight = 92;
    float bottomBarHeight = 112;
    float margin = 16;
    float enterWidth = 132;
    float buttonHeight = 64;
    float gap = 12;

    // The newer look (the main menu, the game), in the current palette.
    static const Theme& Newer();
    // The classic look: raised chunky buttons, navy boards with a golden header, bright flat colours.
    static const Theme& Classic();
    // A look in a given palette (0 to PaletteCount - 1).
    static const Theme& Newer(int palette);
    static const Theme& Classic(int palette);

    static constexpr int PaletteCount = 3;
    static int Palette();
    // Applies a palette at once: the themes, the letter cubes in play and the open scene's widgets (every
    // colour of the old palette on them takes its place in the new one). Out of range: nothing changes.
    static void SetPalette(int palette);
    // The names the settings show, in palette order.
    static const char* PaletteName(int palette);

    // The size of every label, 1.0 to 1.6 times its own (the labels of open screens grow at once).
    static float TextScale();
    static void SetTextScale(float scale);

    // Stores the choice, then applies it.
    static void ChoosePalette(int palette);
    static void ChooseTextScale(float scale);
    // Stores the choice and applies it when the next scene is built (ApplyStored): a screen about to be
    // built again for it never shows the new size in its old rows.
    static void ChooseTextScaleForNextScene(float scale);
    // Applies what the store holds (each scene does this before it is built); a key not stored leaves
    // the current value.
    static void ApplyStored();

    // Colours the builders derive from a theme colour: a raised button's lip and its lighter top.
    static Color Lip(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.0f}; }
    static Color Sheen(Color c);
    // The label colour for text on a face of colour `face`: white, or `ink` where it reads better (on
    // the orange and yellow accents, say: white on them stays below 4.5:1).
    Color LabelOn(Color face) const;
    // The face a raised button's label lies on: the middle of its gradient from Sheen to the colour.
    static Color RaisedFace(Color c);
    // WCAG 2 relative luminance and contrast ratio (sRGB, alpha ignored).
    static float Luminance(Color c);
    static float Contrast(Color a, Color b);

    // Every colour of the theme, in a fixed order (the same order in every palette).
    std::vector<Color> Colours() const;
    std::vector<Color*> ColourFields();
};
