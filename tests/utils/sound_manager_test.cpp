/*
 * Plays sound groups through SoundManager and follows their copies from the pool to SoundsPlaying
 * and back. Play makes the manager when needed, takes a free copy of the named group or a new one,
 * and starts a clip. A watch running in game time then returns an ended effect to the pool, or
 * moves music on to its next clip. One group at a time is the current music, so starting another
 * sends the old one back. The helpers Manager and Free need the manager to exist, so a play or
 * Init comes first.
 */
#include "utils/sound_manager.hpp"

#include <cstdlib>
#include <set>

#include "platform/audio/audio.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"
#include "utils/prefs.hpp"

namespace tv {
namespace {

/// Groups of short baked sounds, played on a silent device.
class SoundManagerTest : public WorldTest {
protected:
    SoundManagerTest() {
        // Selects OpenAL Soft's null output, which has to be set before the audio device is
        // opened; clips still run and end on it.
        setenv("ALSOFT_DRIVERS", "null", 1);
        Define("SoundGroups/Hit",
               "SoundGroup: {Sounds: [sounds/battle/hit, sounds/ui/click, sounds/ui/toast]}\n"
               "AudioSource: {volume: 0.5}\n");
        Define("SoundGroups/Tune",
               "SoundGroup: {Music: true, Sounds: [sounds/ui/click, sounds/ui/toast, sounds/battle/hit]}\n"
               "AudioSource: {volume: 0.5}\n");
        Define("SoundGroups/Other", "SoundGroup: {Music: true, Sounds: [sounds/ui/toast]}\nAudioSource: {}\n");
        Define("SoundGroups/Mute", "SoundGroup: {}\nAudioSource: {}\n");
        // This scene bears the name of a music group and quiet does not; loading a scene looks for
        // a group of its name.
        Define("scenes/Tune", "children: {}\n");
        Define("scenes/quiet", "children: {}\n");
    }

    static SoundManager& Manager() { return *SoundManager::instance(); }
    // The pool is keyed by what the dictionary holds for the name, so the name must belong to a
    // group played before.
    static std::size_t Free(std::string_view name) {
        return Manager().pooledObjects.at(Manager().SoundGroupsDictionary.find(name)->second).size();
    }
    static std::string Clip(const Ref<SoundGroup>& sound) { return sound->mAudio->clip->path; }
    /// The clips that the music plays from now on, the current one first.
    std::vector<std::string> Clips(const Ref<SoundGroup>& music, std::size_t count) {
        std::vector<std::string> order{Clip(music)};
        // The limit of 600 frames makes music that no longer moves on fail the comparison rather
        // than hang the test. Changes are seen by path, so two equal clips in a row would count as
        // one.
        for (int frame = 0; frame < 600 && order.size() < count; ++frame) {
            Step();
            if (Clip(music) != order.back()) order.push_back(Clip(music));
        }
        return order;
    }
};

TEST_F(SoundManagerTest, APlayMakesTheManagerAndEffectsComeBackWhenTheyEnd) {
    EXPECT_FALSE(Find<SoundManager>());
    const Ref<SoundGroup> first = SoundManager::Play("Hit");
    const Ref<SoundGroup> second = SoundManager::Play("Hit", {1, 2, 0});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Manager().object().name, "SoundManager");
    EXPECT_EQ(second->object().name, "_SFX_Hit");
    EXPECT_EQ(second->identifier, "Hit");
    EXPECT_EQ(second->object().Parent(), Manager().SoundsPlaying);
    EXPECT_EQ(second->object().Position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(second->mAudio->IsPlaying());

    Run(1.f);
    EXPECT_EQ(Free("Hit"), 2u);
    EXPECT_TRUE(Manager().spawnedObjects.empty());
    EXPECT_FALSE(first->object().IsActiveSelf());
    EXPECT_EQ(first->object().Parent(), Manager().SoundsPool);
    EXPECT_EQ(SoundManager::Play("Hit"), first);  // reused, oldest first

    EXPECT_TRUE(SoundManager::Play("ButtonClickSFX2"));  // the game's own groups load too
    EXPECT_EQ(SoundManager::PlayMusic("menu")->identifier, "menu");
    EXPECT_FALSE(SoundManager::Play(""));
    EXPECT_FALSE(SoundManager::Play("NoSuchSound"));
    SoundManagerExtensionMethods::PlaySound("");
}

TEST_F(SoundManagerTest, EffectsPickAnyClipAndMusicPlaysItsClipsInTurn) {
    std::set<std::string> picked;
    // With three clips picked evenly, 40 plays miss one of them with a chance of about 3 *
    // (2/3)^40, or 3 in ten million.
    for (int i = 0; i < 40; ++i) picked.insert(Clip(SoundManager::Play("Hit")));
    EXPECT_EQ(picked.size(), 3u);

    const Ref<SoundGroup> tune = SoundManager::Play("Tune");
    EXPECT_EQ(Manager().currentMusic, tune);
    EXPECT_EQ(tune->object().name, "_Music_Tune");
    std::vector<std::string> order{Clip(tune)};
    for (int frame = 0; frame < 600 && order.size() < 4; ++frame) {
        Step();
        if (Clip(tune) != order.back()) order.push_back(Clip(tune));
    }
    // The fourth clip is the first again: the list wraps, and the same copy stays current
    // throughout.
    EXPECT_THAT(order,
                testing::ElementsAre("sounds/ui/click", "sounds/ui/toast", "sounds/battle/hit", "sounds/ui/click"));
    EXPECT_EQ(Manager().currentMusic, tune);
}

TEST_F(SoundManagerTest, TheCurrentMusicKeepsPlayingWhenAskedForAgain) {
    const Ref<SoundGroup> tune = SoundManager::PlayMusic("Other");
    Run(0.2f);
    // Playback position before the repeated requests; a restart would bring it back below this.
    const float into = tune->mAudio->PlaybackTime();
    ASSERT_GT(into, 0.f);
    EXPECT_EQ(SoundManager::Play("Other"), tune);
    EXPECT_EQ(SoundManager::PlayMusic("Other"), tune);
    world_.LoadSceneNow("quiet");  // no group of its name: the music plays on
    EXPECT_EQ(Manager().currentMusic, tune);
    EXPECT_GE(tune->mAudio->PlaybackTime(), into);

    world_.LoadSceneNow("Tune");  // the scene's own music takes over
    const Ref<SoundGroup> scene = Manager().currentMusic;
    EXPECT_EQ(scene->identifier, "Tune");
    EXPECT_FALSE(tune->object().IsActiveSelf());
    EXPECT_EQ(Free("Other"), 1u);
    world_.LoadSceneNow("Tune");
    EXPECT_EQ(Manager().currentMusic, scene);
}

TEST_F(SoundManagerTest, TakingBackTheMusicLeavesNoneCurrent) {
    const Ref<SoundGroup> tune = SoundManager::PlayMusic("Tune");
    // An unknown name still ends the current music: Tune goes back to its pool and nothing takes
    // its place.
    EXPECT_FALSE(SoundManager::PlayMusic("Nothing"));
    EXPECT_FALSE(Manager().currentMusic);
    EXPECT_EQ(Free("Tune"), 1u);

    const Ref<SoundGroup> again = SoundManager::Play("Tune");  // starts afresh, on its next clip
    EXPECT_EQ(again, tune);
    // The group remembers its turn while pooled: click was played before, so toast follows.
    EXPECT_EQ(Clip(again), "sounds/ui/toast");
    SoundManager::Play("Other");
    EXPECT_TRUE(Ref<Object>(&tune->object()));  // taken back once, not destroyed
    EXPECT_EQ(Free("Tune"), 1u);
}

TEST_F(SoundManagerTest, SwitchesScaleEveryGroupAndAreStored) {
    // Written before any play, so the group must take up the stored switch when it starts: 0.5 * 0
    // = 0.
    prefs().SetInt("musicvolume", 0);
    EXPECT_FALSE(SoundManager::IsMusic());
    EXPECT_TRUE(SoundManager::IsSound());  // an absent entry counts as on

    const Ref<SoundGroup> tune = SoundManager::PlayMusic("Tune");
    EXPECT_EQ(tune->mAudio->volume, 0.f);
    // Stores the switch and rescales the playing copy at once, from its group's volume of 0.5;
    // scaling the current 0 could not bring it back.
    SoundManager::SetPlayerPrefsMusicVolume(1);
    EXPECT_TRUE(SoundManager::IsMusic());
    EXPECT_EQ(tune->mAudio->volume, 0.5f);

    const Ref<SoundGroup> hit = SoundManager::Play("Hit");
    SoundManager::SetPlayerPrefsSFXVolume(0);
    EXPECT_EQ(prefs().GetInt("sfxvolume", 1), 0);
    EXPECT_EQ(hit->mAudio->volume, 0.f);
    EXPECT_EQ(tune->mAudio->volume, 0.5f);
    EXPECT_FALSE(SoundManager::IsSound());
}

TEST_F(SoundManagerTest, AGroupWithoutClipsGoesBackAtOnce) {
    EXPECT_FALSE(SoundManager::Play("Mute"));
    EXPECT_EQ(Free("Mute"), 1u);
    EXPECT_TRUE(Manager().spawnedObjects.empty());
    EXPECT_FALSE(SoundManager::Play("Mute"));
    EXPECT_EQ(Free("Mute"), 1u);  // the same copy, not destroyed
}

TEST_F(SoundManagerTest, EndedClipsWaitOutPausesAndLostFocus) {
    const Ref<SoundGroup> hit = SoundManager::Play("Hit");
    Time::SetScale(0.f);
    Run(1.f);
    EXPECT_EQ(Manager().spawnedObjects.size(), 1u);  // the watch waits in game time
    Time::SetScale(1.f);
    Run(0.2f);
    EXPECT_EQ(Free("Hit"), 1u);

    SoundManager::Play("Hit");
    const Ref<SoundGroup> tune = SoundManager::Play("Tune");
    world_.NotifyPause(true);
    EXPECT_TRUE(audio().IsPaused());
    Run(1.f);
    // The second play handed out the same copy, so hit still refers to it. A paused source goes on
    // reporting that it plays, which keeps it from being taken for ended.
    EXPECT_TRUE(hit->mAudio->IsPlaying());
    world_.NotifyPause(false);
    world_.NotifyPause(false);  // focus given twice must not leave two watches, which would skip clips
    EXPECT_FALSE(audio().IsPaused());
    EXPECT_THAT(Clips(tune, 3), testing::ElementsAre("sounds/ui/click", "sounds/ui/toast", "sounds/battle/hit"));
    EXPECT_EQ(Free("Hit"), 1u);
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerStaysAndNothingPlaysOnceQuitting) {
    SoundManager::Init();
    const Ref<SoundManager> first = SoundManager::instance();
    const Ref<Object> second = NewObject("another");
    second->Add<SoundManager>();
    // Gives the second manager's object a frame to be destroyed, which empties the reference to
    // it.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::instance(), first);
    world_.LoadSceneNow("quiet");
    EXPECT_TRUE(first);

    world_.NotifyQuit();
    EXPECT_TRUE(SoundManager::isShuttingDown());
    EXPECT_FALSE(SoundManager::Play("Hit"));
}

TEST_F(SoundManagerTest, MusicManagerKeepsTheFirstOfItsKindSilentAtStart) {
    const Ref<Object> first = Make("MusicManager: {}\nAudioSource: {clip: sounds/ui/toast, playOnAwake: true}\n");
    // Only one MusicManager lives: the later object is gone after a frame, while the first
    // outlives the scene change.
    const Ref<Object> later = Make("MusicManager: {}\n");
    Step();
    EXPECT_FALSE(later);
    EXPECT_FALSE(first->Get<AudioSource>()->playOnAwake);
    world_.LoadSceneNow("quiet");
    EXPECT_TRUE(first);
}

}  // namespace
}  // namespace tv
