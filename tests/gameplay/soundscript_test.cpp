// Every generated sound is heard in a scripted game: each event that has a sound plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "scenes/SceneParts.hpp"
#include "support/GameSceneFixture.hpp"
#include "world/PowerupBase.hpp"

using play::PlayTest;

namespace {

class SoundScript : public PlayTest {
protected:
    // Steps frames, noting every clip lent by the pool or playing on any source of the scene.
    void Run(double seconds) {
        const double end = engine::Time::unscaledTime + seconds;  // real time: the pause stops the game clock
        do {
            Frames(1);
            for (const auto& s : rec.sounds)
                if (s.clip) heard.insert(Name(s.clip));
            rec.sounds.clear();
            for (engine::AudioSource* a : app.scene().FindObjectsOfType<engine::AudioSource>())
                if (a->clip() && a->isPlaying()) heard.insert(Name(a->clip()));
        } while (engine::Time::unscaledTime + 1e-9 < end);
    }
    static std::string Name(const std::shared_ptr<engine::AudioClip>& c) {
        return std::filesystem::path(c->name()).filename().string();
    }
    void TypeAndRun(const std::string& letters) {
        for (char c : letters) {
            app.PressKey(engine::KeyForLetter(c));
            Run(2 * kFrame);
        }
    }
    void Activate(PowerupKind kind) {
        engine::GameObject* go = PlacePowerup(kind, {2.0f, -2.5f});
        Run(kFrame);
        go->GetComponent<PowerupBase>()->ActivatePowerup();
        Run(0.3);
    }

    std::set<std::string> heard;
};

TEST_F(SoundScript, EveryGeneratedSoundIsPlayedAtLeastOnce) {
    Load("CAT\nDOG\nGOD\n");
    // The pause menu: its buttons click, the save toasts, the resume brings the game back.
    ui.clickManager->PauseGame();
    Run(0.2);
    ui.clickManager->SaveGame();
    Run(0.2);
    ui.clickManager->ResumeGame();
    Run(0.2);

    // Empty Enter, a wrong word, a letter taken back.
    app.PressKey(engine::KeyCode::Return);
    Run(0.1);
    PlaceHeldRow(u"DOG", -3.0f);
    TypeAndRun("odg");
    app.PressKey(engine::KeyCode::Return);
    Run(0.3);
    TypeAndRun("d");
    app.PressKey(engine::KeyCode::Backspace);
    Run(0.1);

    // Accepted words until every echoing explosion has been heard (they are drawn at random); the first
    // is an achievement, a big score a new level.
    for (int i = 0; i < 12; ++i) {
        PlaceHeldRow(u"CAT", -1.5f);
        TypeAndRun("cat");
        app.PressKey(engine::KeyCode::Return);
        Run(2.5);
        if (i == 0) game->curGameScore = 2000;
    }

    // The bomb clears a selection; the time powerups and the hint.
    TypeAndRun("do");
    Activate(PowerupKind::Bomb);
    Run(1.0);
    Activate(PowerupKind::FastTime);
    Activate(PowerupKind::SlowTime);
    PlaceHeldRow(u"DOG", 0.0f);
    game->wordsDroppedList.push_back("DOG");
    Activate(PowerupKind::WordHint);
    Run(2.0);

    // The pile reaches the sensors: the warning's alarm, then the loss.
    Place(u'O', {-1.2f, 4.0f});
    Place(u'O', {1.2f, 4.0f});
    Run(9.0);
    ASSERT_EQ(game->GetCurrentGameState(), GameState::IDLE) << "lost";

    std::set<std::string> missing;
    for (const auto& f : std::filesystem::directory_iterator(AssetDir() / "sounds"))
        if (f.path().extension() == ".wav" && !heard.count(f.path().filename().string()))
            missing.insert(f.path().filename().string());
    std::string list;
    for (const auto& m : missing) list += m + " ";
    EXPECT_TRUE(missing.empty()) << "never played: " << list;
    EXPECT_GE(heard.size(), 24u);
}

}  // namespace

#include "engine/audio/AudioReverbFilter.hpp"

namespace {

TEST_F(SoundScript, TheMusicDucksUnderTheGameScenesPauseMenu) {
    Load();
    engine::AudioSource* music = audio().GetMusicSource();
    ASSERT_NE(music, nullptr);
    ui.clickManager->PauseGame();
    Run(1.0);
    auto* reverb = music->gameObject()->GetComponent<engine::AudioReverbFilter>();
    ASSERT_NE(reverb, nullptr);
    EXPECT_TRUE(reverb->enabled());
    EXPECT_TRUE(music->mute());
    ui.clickManager->ResumeGame();
    Run(1.0);
    EXPECT_FALSE(reverb->enabled());
    EXPECT_FALSE(music->mute());
}

}  // namespace
