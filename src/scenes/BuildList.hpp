#pragma once
#include <vector>

#include "engine/core/SceneManager.hpp"

// The scenes of the program, by build index.
std::vector<engine::SceneManager::Entry> MakeBuildList();
