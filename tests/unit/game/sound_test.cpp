// The sound object: the stored switches it copies, effects only when they are on, and the sound
// button, which does nothing while touches are locked.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/store/store.h"
#include "game/common/Music.h"
#include "unit/game/game_fixture.h"

namespace {

using tulip::AudioEngine;
using tulip::Store;

// Gives the button its two pictures in an asset folder of its own, and lends the tests layers in
// the running scene to put the button on.
class SoundTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char pattern[] = "/tmp/tulip-sound-XXXXXX";
        assets_ = mkdtemp(pattern);
        // Blank 8 by 8 pictures are enough, since the tests compare picture names and not pixels.
        for (const char* picture : {Music::kSoundOnPicture, Music::kSoundOffPicture}) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(surface, (assets_ / picture).c_str());
            SDL_FreeSurface(surface);
        }
        // The asset root belongs to a singleton that outlives the test, so the old value is kept
        // for TearDown to put back.
        previousRoot_ = tulip::FileUtils::instance().assetRoot();
        tulip::FileUtils::instance().setAssetRoot(assets_.string());
    }
    // The scene goes first, while the pictures its nodes use are still on disk; the folder is
    // removed only after the root no longer points to it.
    void TearDown() override {
        GameFixture::TearDown();
        tulip::FileUtils::instance().setAssetRoot(previousRoot_);
        std::filesystem::remove_all(assets_);
    }
    std::shared_ptr<tulip::Node> layer() {
        auto node = tulip::Node::create();
        scene->addChild(node);
        return node;
    }

private:
    std::filesystem::path assets_;
    std::string previousRoot_;
};

// Nothing is stored, so both switches must read as off. An effect that is not played returns 0,
// and the trace must hold no sound or music event even after both play calls.
TEST_F(SoundTest, AFreshStoreMeansSilence) {
    Music sound;
    EXPECT_FALSE(sound.isMusicOn());
    EXPECT_FALSE(sound.areEffectsOn());
    EXPECT_EQ(sound.playEffect("sounds/selection.mp3"), 0u);
    EXPECT_EQ(AudioEngine::instance().backgroundMusicVolume(), 0.0f);
    sound.playbackGroundMusic("sounds/bg.mp3");
    for (const auto& e : events()) {
        EXPECT_NE(e.kind, "sound");
        EXPECT_NE(e.kind, "music");
    }
}

TEST_F(SoundTest, EffectsPlayWhenSwitchedOn) {
    // Stored before the object is made, because Music copies the switches from the store.
    Store::instance().setBool("effectState", true);
    Music sound;
    EXPECT_NE(sound.playEffect("sounds/selection.mp3"), 0u);
}

// One press must change four things together: the object's switch, the stored setting, the music
// volume and the picture. The second press is checked to bring back the switch, the volume and the
// picture.
TEST_F(SoundTest, TheButtonSilencesAndRestoresTheMusic) {
    Store::instance().setBool("soundState", true);
    Music sound;
    auto node = layer();
    sound.addSoundButton(900, 60, node.get());
    ASSERT_NE(sound.soundButton(), nullptr);
    EXPECT_EQ(sound.soundButton()->pictureName(), Music::kSoundOnPicture);
    EXPECT_EQ(sound.soundButton()->position(), tulip::Vec2(900, 60));

    sound.soundButton()->activate();
    EXPECT_FALSE(sound.isMusicOn());
    // The default is the opposite of the expected value, so a setting that was never written would
    // fail here instead of passing by accident.
    EXPECT_FALSE(Store::instance().getBool("soundState", true));
    EXPECT_EQ(AudioEngine::instance().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(sound.soundButton()->pictureName(), Music::kSoundOffPicture);

    sound.soundButton()->activate();
    EXPECT_TRUE(sound.isMusicOn());
    EXPECT_EQ(AudioEngine::instance().backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(sound.soundButton()->pictureName(), Music::kSoundOnPicture);
}

TEST_F(SoundTest, APressWhileTouchesAreLockedChangesNothing) {
    Store::instance().setBool("soundState", true);
    Music sound;
    auto node = layer();
    sound.addSoundButton({900, 60}, node.get());
    // The lock is set after the button has been made, so it has to be looked up at the moment of
    // the press and not when the button is built.
    Store::instance().setBool("touchState", false);
    sound.soundButton()->activate();
    EXPECT_TRUE(sound.isMusicOn());
    EXPECT_TRUE(Store::instance().getBool("soundState", false));
    EXPECT_EQ(sound.soundButton()->pictureName(), Music::kSoundOnPicture);
}

// No press happens here: the picture must be chosen from the switch while the button is being
// added.
TEST_F(SoundTest, ASceneMadeWhileTheMusicIsOffShowsItOff) {
    Store::instance().setBool("soundState", false);
    Music sound;
    auto node = layer();
    sound.addSoundButton(900, 60, node.get());
    EXPECT_EQ(sound.soundButton()->pictureName(), Music::kSoundOffPicture);
}

// The first object never had a button, so its call only has to return. For the second, the menu
// around the button is disabled as well as hidden, so that it takes no presses while out of sight.
TEST_F(SoundTest, HidingTheButtonHidesItsMenuAndWithoutOneDoesNothing) {
    Music withoutButton;
    withoutButton.hideSoundBtn();
    Music sound;
    auto node = layer();
    sound.addSoundButton(900, 60, node.get());
    sound.hideSoundBtn();
    auto* menu = static_cast<tulip::Menu*>(sound.soundButton()->parent());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled());
}

// The layer owns the button and lives outside the inner block, so the raw pointer stays valid
// after the sound object is destroyed. There is nothing to compare: the press just has to return
// without reaching for that object.
TEST_F(SoundTest, TheButtonOutlivingItsSoundObjectIsHarmless) {
    auto node = layer();
    tulip::MenuItemImage* button = nullptr;
    {
        Music sound;
        sound.addSoundButton(900, 60, node.get());
        button = sound.soundButton();
    }
    button->activate();
}

}  // namespace
