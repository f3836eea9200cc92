#pragma once
#include <filesystem>
#include <string>

namespace engine::web {

// The build runs in a browser page: the canvas is the window, the page hands out the frames and keeps
// the persistent folder. A fact of the build, so callers need no #ifdef of their own.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// What the page is told and asked; outside a browser each does nothing (or gives nothing).

// Asks the page to copy the persistent folder into the browser's lasting storage (the page runs one copy
// at a time and queues one more).
void Persist();
// Why the page cannot keep the persistent folder past this visit (no lasting storage, a copy that
// failed); empty while it can. Cheap while empty, so it may be asked every frame.
std::string PersistProblem();
// The first frame is on the canvas: the page's start-up time and its readiness event.
void NoteFirstFrame();
// The program has ended with this exit code.
void NoteExitCode(int code);
// The page's tab is hidden (document.hidden); false outside a browser.
bool PageHidden();
// Where the page's packed data folder is mounted; empty outside a browser.
std::filesystem::path PackedDataFolder();
// The browser's Back: the back key pressed for one frame on the current app's platform.
void PressBack();

}  // namespace engine::web
