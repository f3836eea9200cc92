#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
struct AsyncOperation;
}  // namespace engine

// What the two scene loaders share on the loading screen: the caption, the background load of the
// recorded request and its progress, shown by each loader's own display.
class LoadingScreen : public engine::Component {
public:
    engine::Ref<engine::Label> m_LoadingText;
    std::array<std::string, 4> m_LoadingCaptions;
    std::shared_ptr<engine::AsyncOperation> operation;
    bool m_isLoading = false;

    void Awake() override;
    void Update() override;

    const std::string& caption() const { return caption_; }

protected:
    // Releases what the last scene left, shows a caption and loads the request: a name, else an
    // index, else "MainMenu" (which then becomes the recorded name).
    void BeginLoading(std::optional<std::string>& name, int index);
    virtual void SetProgress(float p) = 0;

private:
    engine::Routine LoadSequence(std::string name, int index);
    std::string caption_;
};
