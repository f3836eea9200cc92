#pragma once
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// A main menu built again where it stands after a choice that changes every text or its room (the
// interface's language, the text size): the active scene is loaded again at the end of the frame and
// opens on its settings at once, the keys' focus back on the button that was pressed (when it had it).
class MenuRebuild {
public:
    // Asks for the rebuild; the widget focused now is the one focused again after it.
    static void Request();
    // A rebuild asked for and not yet taken: the builder skips the menu's opening flourishes.
    static bool Pending();
    // Asked once by the rebuilt menu: whether it opens on its settings, and the name of the widget to
    // focus there ("" when none had the focus). Only the scene that asked takes it.
    static std::optional<std::string> TakeReopenSettings();
    // Focuses the named widget (shown), remembering `opener` (the button that opens the settings) so that
    // closing the settings brings the focus back there, as after opening them by keys.
    static void Refocus(const std::string& name, engine::GameObject* opener);

private:
    struct Request_ {
        int scene = -1;
        std::string focus;
    };
    static inline std::optional<Request_> pending_;
};
