// Music: the sound part of every screen (a second base of loadAd). Background music and effects
// through the engine's audio engine, honouring the stored switches "soundState" (music) and
// "effectState" (effects and voices), the parents' switches (music, voices), and the sound button
// that switches the music on and off.
// Depends on the engine's audio engine, store and menus. Not a node itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/ui/menu.h"

class Music {
public:
    Music();
    virtual ~Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Loops the file as background music, only when music is on.
    void playbackGroundMusic(const std::string& file);
    void setbackGroundMusicVolume(float volume);
    // Plays the effect when effects are on and returns its id; otherwise 0.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffect();

    // The sound button, on its own menu at z-order 2 of the layer.
    void addSoundButton(float x, float y, tulip::Node* layer);
    void addSoundButton(tulip::Vec2 point, tulip::Node* layer);
    void menuSoundCallback(tulip::Node* sender);
    // Switches the music between heard and silent (it keeps playing), unless touches are locked.
    void toggleSound();
    void hideSoundBtn();
    // The parents' corner switched the music off or on again.
    void allowMusic(bool allowed);

    bool isMusicOn() const { return musicOn_; }
    bool areEffectsOn() const { return effectsOn_; }
    tulip::MenuItemImage* soundButton() const { return soundButton_.lock().get(); }

    static constexpr const char* kSoundOnPicture = "soundOn.png";
    static constexpr const char* kSoundOffPicture = "soundOff.png";
    static constexpr int kSoundButtonZOrder = 2;

private:
    void showSoundState();

    bool musicOn_;
    std::string musicFile_;
    bool effectsOn_;
    // The menu belongs to the layer it was added to, which may be another screen's.
    std::weak_ptr<tulip::MenuItemImage> soundButton_;
    std::weak_ptr<tulip::Menu> soundMenu_;
    // The button's handler may outlive this object for the same reason.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
