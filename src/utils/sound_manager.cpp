/*
 * Plays sounds through one manager that outlives scenes; the static calls look it up and forward
 * to its private methods. On creation it indexes the sound group templates by name. A play request
 * takes a free copy or makes one, lists it as busy and activates it, which starts the clip.
 * Recycling moves the copy to its template's free list and deactivates it. Volumes come from the
 * stored switches, and once quitting is flagged no copies are made or taken back.
 */
#include "utils/sound_manager.hpp"

#include <algorithm>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"
#include "utils/prefs.hpp"

namespace tv {

namespace {

/// Whether the game is quitting; it lasts as long as the world.
struct Quitting {
    bool now = false;
};

}  // namespace

TV_COMPONENT(SoundManager, Component, ShowLogs)
TV_COMPONENT(MusicManager, Component)

Ref<SoundManager> SoundManager::instance() {
    if (_instance || isShuttingDown()) return _instance;
    if (const Ref<SoundManager> found = Find<SoundManager>()) {
        _instance = found;
    } else {
        _instance = NewObject("SoundManager")->Add<SoundManager>();
    }
    _instance->object().KeepAcrossScenes();
    return _instance;
}

bool SoundManager::isShuttingDown() {
    return world().Use<Quitting>().now;
}

void SoundManager::Init() {
    if (const Ref<SoundManager> manager = instance()) manager->Say("SoundManager Initialized");
}

void SoundManager::OnCreate() {
    if (isShuttingDown()) return;
    // A second manager removes its whole object before it indexes anything or makes child objects.
    if (_instance && _instance != this) {
        object().Destroy();
        return;
    }
    _instance = this;
    object().KeepAcrossScenes();
    for (const std::string& path : content().List("SoundGroups")) {
        // "SoundGroups/_Base" gives "_Base" and is left out. Without a slash, rfind gives npos,
        // and npos + 1 wraps to 0, so the whole path is tested.
        if (path.substr(path.rfind('/') + 1).starts_with('_')) continue;
        if (!content().Read(path).Find("SoundGroup")) continue;
        const Template group = Template::Load(path);
        // Names are the keys, so of two templates with the same name the first one listed wins.
        if (SoundGroupsDictionary.contains(group.Name())) {
            Say("Soundgroup already exists " + group.Name());
            continue;
        }
        SoundGroupsDictionary.emplace(group.Name(), group);
        pooledObjects[group];
    }
    SoundsPool = NewObject("SoundsPool", &object());
    SoundsPlaying = NewObject("SoundsPlaying", &object());
    ReadSwitches();
}

void SoundManager::OnSceneLoaded(std::string_view scene) {
    ReadSwitches();
    // Unlike PlayMusic, this leaves the current tune playing when no group has the scene's name.
    PlayNamed(scene, Vec3{0.f});
}

void SoundManager::OnApplicationQuit() {
    world().Use<Quitting>().now = true;
}

Ref<SoundGroup> SoundManager::Play(std::string_view name, Vec3 position) {
    const Ref<SoundManager> manager = instance();
    return manager ? manager->PlayNamed(name, position) : nullptr;
}

Ref<SoundGroup> SoundManager::Play(const Template& group, Vec3 position) {
    const Ref<SoundManager> manager = instance();
    return manager ? manager->PlayGroup(group, position) : nullptr;
}

Ref<SoundGroup> SoundManager::PlayMusic(std::string_view name) {
    const Ref<SoundManager> manager = instance();
    if (!manager) return nullptr;
    manager->Say("Play music " + std::string(name));
    if (const Ref<SoundGroup> music = manager->currentMusic) {
        if (music->identifier == name) return music;
        music->StopAllRoutines();
        RecycleSoundToPool(music);
    }
    return manager->PlayNamed(name, Vec3{0.f});
}

bool SoundManager::IsMusic() {
    const Ref<SoundManager> manager = instance();
    // The exact comparison works because the factor is converted from a stored int, and 1 converts
    // without rounding.
    return manager && manager->MusicVolume == 1.f;
}

bool SoundManager::IsSound() {
    const Ref<SoundManager> manager = instance();
    return manager && manager->SFXVolume == 1.f;
}

void SoundManager::SetPlayerPrefsMusicVolume(int volume) {
    prefs().SetInt("musicvolume", volume);
    // Reading the store back applies the change to busy copies at once; free ones pick it up when
    // they are next enabled.
    if (const Ref<SoundManager> manager = instance()) manager->ReadSwitches();
}

void SoundManager::SetPlayerPrefsSFXVolume(int volume) {
    prefs().SetInt("sfxvolume", volume);
    if (const Ref<SoundManager> manager = instance()) manager->ReadSwitches();
}

void SoundManager::RecycleSoundToPool(Ref<SoundGroup> sound) {
    if (isShuttingDown() || !sound) return;
    if (const Ref<SoundManager> manager = instance()) manager->Recycle(*sound);
}

Ref<SoundGroup> SoundManager::PlayNamed(std::string_view name, Vec3 position) {
    if (name.empty()) return nullptr;
    const auto found = SoundGroupsDictionary.find(name);
    if (found == SoundGroupsDictionary.end()) {
        Say("[SoundManager] Attempted to play SoundGroup " + std::string(name) +
            " but it was not found in the dictionary");
        return nullptr;
    }
    if (currentMusic && currentMusic->identifier == name) return currentMusic;
    return PlayGroup(found->second, position);
}

Ref<SoundGroup> SoundManager::PlayGroup(const Template& group, Vec3 position) {
    // The new copy is spawned before the old music is recycled, so a failed spawn leaves the old
    // tune playing.
    const Ref<SoundGroup> sound = Spawn(group, position);
    if (!sound) return nullptr;
    if (sound->Music) {
        if (const Ref<SoundGroup> old = currentMusic) {
            old->StopAllRoutines();
            Recycle(*old);
        }
        currentMusic = sound;
    }
    sound->object().name = (sound->Music ? "_Music_" : "_SFX_") + group.Name();
    // The object's name carries a prefix, so checks for the current tune compare this one instead.
    sound->identifier = group.Name();
    return sound;
}

Ref<SoundGroup> SoundManager::Spawn(const Template& group, Vec3 position) {
    if (isShuttingDown()) return nullptr;
    std::deque<Ref<SoundGroup>>& free = pooledObjects[group];
    Ref<SoundGroup> sound;
    // A destroyed copy reads as none, so the loop drops it and tries the next.
    while (!sound && !free.empty()) {
        sound = free.front();
        free.pop_front();
    }
    // A new copy is made inactive, so that its sound can't start before it is placed and listed.
    Ref<Object> copy = sound ? Ref<Object>(&sound->object()) : group.InstantiateInactive(SoundsPlaying);
    copy->name = group.Name();
    copy->SetParent(SoundsPlaying);
    copy->SetPosition(position);
    sound = copy->Get<SoundGroup>();
    if (!sound) {
        Log::Fault("the sound template '" + group.Path() + "' has no SoundGroup");
        copy->Destroy();
        return nullptr;
    }
    // This must come before activation: a group without clips recycles itself inside SetActive,
    // and Recycle destroys a copy that it can't find here.
    spawnedObjects.emplace_back(sound, group);
    copy->SetActive(true);
    // A group without clips has gone back to its free list already.
    return copy->IsActive() ? sound : nullptr;
}

void SoundManager::Recycle(SoundGroup& sound) {
    const auto spawned = std::ranges::find_if(spawnedObjects, [&](const auto& entry) { return entry.first == &sound; });
    if (spawned == spawnedObjects.end()) {
        sound.object().Destroy();
        return;
    }
    // The template is read from the busy entry, so this must come before the erase.
    pooledObjects[spawned->second].emplace_back(&sound);
    spawnedObjects.erase(spawned);
    // Otherwise PlayNamed would answer the next request for this tune with the idle copy.
    if (currentMusic == &sound) currentMusic = nullptr;
    sound.object().SetParent(SoundsPool);
    sound.object().SetActive(false);
}

void SoundManager::ReadSwitches() {
    MusicVolume = static_cast<float>(prefs().GetInt("musicvolume", 1));
    SFXVolume = static_cast<float>(prefs().GetInt("sfxvolume", 1));
    // The loop below calls each entry without a check, so destroyed copies must go first.
    std::erase_if(spawnedObjects, [](const auto& entry) { return !entry.first; });
    for (const auto& [sound, group] : spawnedObjects) sound->ApplyVolume();
}

void SoundManager::Say(std::string_view line) const {
    if (ShowLogs) Log::Write(line);
}

void MusicManager::OnCreate() {
    // The reference reads as none once the kept object is destroyed, and a later one can then take
    // its place.
    if (first_ && first_ != this) {
        object().Destroy();
        return;
    }
    first_ = this;
    object().KeepAcrossScenes();
}

void MusicManager::Start() {
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->playOnAwake = false;
}

}  // namespace tv
