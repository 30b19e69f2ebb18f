/*
 * Presses, drags and releases over a menu of two picture items and checks which item is selected
 * and whose handler ran. The items share one handler that records names, so a single list shows
 * both who was activated and how often. Selection is expected to follow the finger, while
 * activation waits for the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/ui/menu.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

class MenuTest : public testing::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        writePicture("sound.png", 40, 40);
        writePicture("soundDown.png", 40, 40);
        auto handler = [this](MenuItemImage* item) { pressed.push_back(item->name()); };
        left = MenuItemImage::create("sound.png", "soundDown.png", handler);
        left->setName("left");
        left->setPosition(100, 100);  // 80..120
        right = MenuItemImage::create("sound.png", "soundDown.png", handler);
        right->setName("right");
        right->setPosition(200, 100);  // 180..220
        // The menu is left at its default position, so the items' coordinates serve as touch
        // coordinates. Between the boxes lies a gap from 120 to 180, which the tests use as empty
        // space.
        menu = Menu::create({left, right});
        scene->addChild(menu);
    }

    void touch(TouchPhase phase, Vec2 at) { Director::instance().eventDispatcher().dispatchTouch(phase, at); }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    std::shared_ptr<Menu> menu;
    std::shared_ptr<MenuItemImage> left, right;
    std::vector<std::string> pressed;
};

TEST_F(MenuTest, ReleasingOverTheItemCallsItsHandlerOnce) {
    touch(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(left->isSelected());
    EXPECT_EQ(left->pictureName(), "soundDown.png");
    EXPECT_TRUE(pressed.empty());
    // The release is a few units from the press but still within 80..120, so it counts as a
    // release over the same item.
    touch(TouchPhase::Ended, {105, 95});
    EXPECT_EQ(pressed, std::vector<std::string>{"left"});
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(left->pictureName(), "sound.png");
}

TEST_F(MenuTest, ReleasingOutsideCallsNothing) {
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {150, 100});
    EXPECT_FALSE(left->isSelected());
    touch(TouchPhase::Ended, {150, 100});
    // A whole tap in the gap covers the other case: a touch that began on no item at all.
    tap({150, 100});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, TheSelectionFollowsTheFinger) {
    touch(TouchPhase::Began, {100, 100});
    // The press began on the left item, yet the release activates the right one: what counts is
    // the item under the finger at the end.
    touch(TouchPhase::Moved, {200, 100});
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    touch(TouchPhase::Ended, {200, 100});
    EXPECT_EQ(pressed, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, DisabledItemsAndHiddenOrDisabledMenusClaimNothing) {
    // The left item stays disabled to the end of the test, which is why the later taps all go to
    // the right one.
    left->setEnabled(false);
    tap({100, 100});
    right->setVisible(false);
    tap({200, 100});
    right->setVisible(true);
    menu->setEnabled(false);
    tap({200, 100});
    menu->setEnabled(true);
    menu->setVisible(false);
    tap({200, 100});
    EXPECT_TRUE(pressed.empty());
    // The last tap shows that the silence before it came from the switches and not from a badly
    // aimed touch.
    menu->setVisible(true);
    tap({200, 100});
    EXPECT_EQ(pressed, std::vector<std::string>{"right"});
}

TEST_F(MenuTest, AHandlerMayRemoveTheWholeMenu) {
    left->setHandler([this](MenuItemImage* item) {
        pressed.push_back(item->name());
        // Removing the menu and then dropping the fixture's reference can destroy it while its own
        // touch handling is still running. The name is read first, while the item surely exists.
        menu->removeFromParent();
        menu.reset();
    });
    // From here the fixture no longer keeps the items alive; they depend on the menu.
    left.reset();
    right.reset();
    tap({100, 100});
    EXPECT_EQ(pressed, std::vector<std::string>{"left"});
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(MenuTest, AnItemRemovedWhileHeldIsNotActivated) {
    touch(TouchPhase::Began, {100, 100});
    // The fixture still holds the item, so it is alive at the release; it must stay silent because
    // it has left the menu.
    menu->removeChild(left.get());
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace tulip
