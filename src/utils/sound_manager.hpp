#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "utils/sound_group.hpp"

namespace tv {

/// Plays the named sound groups of `SoundGroups/` and the one current music, and keeps the copies for reuse. One
/// manager lives for the whole run, across scenes; a scene's load starts the music of the scene's name.
///
/// The player's switches are the stored ints "musicvolume" and "sfxvolume" (1 on, 0 off, 1 when absent), taken as
/// volume factors.
class SoundManager final : public Component {
public:
    /// The manager, found in the scenes or made on first use; while the game quits, whatever is left.
    static Ref<SoundManager> instance();
    /// Set when the game quits: nothing is played, made or taken back from then on.
    static bool isShuttingDown();
    static void Init();

    /// None for an empty or unknown name. The current music's name keeps it playing as it is.
    static Ref<SoundGroup> Play(std::string_view name, Vec3 position = Vec3{0.f});
    static Ref<SoundGroup> Play(const Template& group, Vec3 position = Vec3{0.f});
    /// Replaces the current music unless it has this name; an unknown name leaves no music.
    static Ref<SoundGroup> PlayMusic(std::string_view name);

    static bool IsMusic();
    static bool IsSound();
    static void SetPlayerPrefsMusicVolume(int volume);
    static void SetPlayerPrefsSFXVolume(int volume);

    /// Takes a copy back to its group's free list; one that the manager did not make is destroyed.
    static void RecycleSoundToPool(Ref<SoundGroup> sound);

    std::map<std::string, Template, std::less<>> SoundGroupsDictionary;
    /// Free copies, oldest first.
    std::map<Template, std::deque<Ref<SoundGroup>>> pooledObjects;
    /// Busy copies and their groups.
    std::vector<std::pair<Ref<SoundGroup>, Template>> spawnedObjects;
    Ref<SoundGroup> currentMusic;
    bool ShowLogs = false;
    float SFXVolume = 1.f, MusicVolume = 1.f;
    Ref<Object> SoundsPool, SoundsPlaying;

    void OnCreate() override;
    void OnSceneLoaded(std::string_view scene) override;
    void OnApplicationQuit() override;

private:
    Ref<SoundGroup> PlayNamed(std::string_view name, Vec3 position);
    Ref<SoundGroup> PlayGroup(const Template& group, Vec3 position);
    Ref<SoundGroup> Spawn(const Template& group, Vec3 position);
    void Recycle(SoundGroup& sound);
    /// Reads both switches and sets the volume of every busy copy.
    void ReadSwitches();
    void Say(std::string_view line) const;

    static inline Ref<SoundManager> _instance;
};

/// Calls on a sound's name that do nothing for an empty one.
struct SoundManagerExtensionMethods {
    static void PlaySound(std::string_view name, Vec3 position = Vec3{0.f}) {
        if (!name.empty()) SoundManager::Play(name, position);
    }
    static void PlayMusic(std::string_view name) {
        if (!name.empty()) SoundManager::PlayMusic(name);
    }
};

/// Marks a scene's own music player: the first one is kept across scenes and later ones go. It plays nothing by
/// itself.
class MusicManager final : public Component {
public:
    void OnCreate() override;
    void Start() override;

private:
    static inline Ref<MusicManager> first_;
};

}  // namespace tv
