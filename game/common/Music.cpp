/*
 * Keeps two cached switches, musicOn_ and effectsOn_, and checks them before starting music or an
 * effect on the shared audio engine. Music is silenced by volume, so a running track keeps its
 * place, while a blocked effect is simply not started. toggleSound and allowMusic both end by
 * setting the volume and repainting the button, which keeps sound, flag and picture in step.
 */
#include "game/common/Music.h"

#include "engine/audio/audio_engine.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/ParentSettings.h"
#include "game/common/VoiceLines.h"

using tulip::AudioEngine;
using tulip::Store;

Music::Music()
    : musicOn_(Store::instance().getBool(settings::kSoundState, false) && parents::musicAllowed()),
      effectsOn_(Store::instance().getBool(settings::kEffectState, false)) {
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
    // Remembered even while music is off, so that allowMusic can start this file later.
    musicFile_ = file;
    if (musicOn_) AudioEngine::instance().playBackgroundMusic(file, true);
}

void Music::setbackGroundMusicVolume(float volume) { AudioEngine::instance().setBackgroundMusicVolume(volume); }

unsigned Music::playEffect(const std::string& file, bool loop) {
    // Only files on the voice list fall to the parents' voice switch; other effects need
    // effectsOn_ alone.
    if (!effectsOn_ || (!parents::voicesAllowed() && VoiceLines::isVoice(file))) return 0;
    return AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopEffect(unsigned id) { AudioEngine::instance().stopEffect(id); }

void Music::stopAllEffect() { AudioEngine::instance().stopAllEffects(); }

void Music::addSoundButton(float x, float y, tulip::Node* layer) { addSoundButton(tulip::Vec2{x, y}, layer); }

void Music::addSoundButton(tulip::Vec2 point, tulip::Node* layer) {
    if (!layer) return;
    const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
    // The handler holds only a weak reference: once this object is destroyed, alive_ expires and a
    // press does nothing.
    std::weak_ptr<bool> alive = alive_;
    auto button = tulip::MenuItemImage::create(picture, picture, [this, alive](tulip::MenuItemImage* sender) {
        if (alive.lock()) menuSoundCallback(sender);
    });
    button->setPosition(point);
    auto menu = tulip::Menu::create({button});
    menu->setPosition(0, 0);
    soundButton_ = button;
    soundMenu_ = menu;
    layer->addChild(menu, kSoundButtonZOrder);
}

void Music::menuSoundCallback(tulip::Node* sender) {
    if (sender && sender == soundButton()) toggleSound();
}

void Music::toggleSound() {
    // A grown-up switched the music off: the child's button cannot bring it back.
    if (!Store::instance().getBool(settings::kTouchState, true) || !parents::musicAllowed()) return;
    musicOn_ = !musicOn_;
    Store::instance().setBool(settings::kSoundState, musicOn_);
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
    showSoundState();
}

void Music::showSoundState() {
    if (auto button = soundButton_.lock()) {
        const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
        button->setNormalImage(picture);
        button->setPressedImage(picture);
    }
}

// The child's own choice in kSoundState is read here but not written, so with it true,
// allowMusic(false) silences the music and allowMusic(true) brings it back.
void Music::allowMusic(bool allowed) {
    musicOn_ = allowed && Store::instance().getBool(settings::kSoundState, false);
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
    // A track already playing at volume 0 is left running instead of being started again from its
    // beginning.
    if (musicOn_ && !musicFile_.empty() && !AudioEngine::instance().isBackgroundMusicPlaying())
        AudioEngine::instance().playBackgroundMusic(musicFile_, true);
    showSoundState();
}

void Music::hideSoundBtn() {
    auto menu = soundMenu_.lock();
    if (!menu) return;
    menu->setVisible(false);
    menu->setEnabled(false);
}
