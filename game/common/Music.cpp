#include "game/common/Music.h"

#include "engine/audio/audio_engine.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"

using tulip::AudioEngine;
using tulip::Store;

Music::Music()
    : musicOn_(Store::instance().getBool(settings::kSoundState, false)),
      effectsOn_(Store::instance().getBool(settings::kEffectState, false)) {
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
    if (musicOn_) AudioEngine::instance().playBackgroundMusic(file, true);
}

void Music::setbackGroundMusicVolume(float volume) { AudioEngine::instance().setBackgroundMusicVolume(volume); }

unsigned Music::playEffect(const std::string& file, bool loop) {
    if (!effectsOn_) return 0;
    return AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopEffect(unsigned id) { AudioEngine::instance().stopEffect(id); }

void Music::stopAllEffect() { AudioEngine::instance().stopAllEffects(); }

void Music::addSoundButton(float x, float y, tulip::Node* layer) { addSoundButton(tulip::Vec2{x, y}, layer); }

void Music::addSoundButton(tulip::Vec2 point, tulip::Node* layer) {
    if (!layer) return;
    const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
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
    if (!Store::instance().getBool(settings::kTouchState, true)) return;
    musicOn_ = !musicOn_;
    Store::instance().setBool(settings::kSoundState, musicOn_);
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
    if (auto button = soundButton_.lock()) {
        const char* picture = musicOn_ ? kSoundOnPicture : kSoundOffPicture;
        button->setNormalImage(picture);
        button->setPressedImage(picture);
    }
}

void Music::hideSoundBtn() {
    auto menu = soundMenu_.lock();
    if (!menu) return;
    menu->setVisible(false);
    menu->setEnabled(false);
}
