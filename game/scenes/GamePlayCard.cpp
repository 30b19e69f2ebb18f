/*
 * Leads the player through making a card: nine tools in a fixed order, two tapped and the others
 * dragged onto the paper, then a sticker from a panel. openScene() enables the first tool; after
 * that tapTool() or acceptTool() starts a tool's effect, and afterTool() queues the timed steps
 * that enable the next. The pen differs: writing() fills the text lines and then opens the sticker
 * stage by setting stickers_. kTools and tools_ are both indexed by Tool, so the table must keep
 * the enum's order. The camera button stands outside this chain.
 */
#include "game/scenes/GamePlayCard.h"

#include <string>

#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = GamePlayCard::kLayoutFile,
    .nextButton = {300, 60},
    .homeButton = {200, 60},
    .soundButton = {760, 60},
    .pauseLayoutTimeline = false,
};

constexpr Vec2 kCameraButton{400, 60};
constexpr const char* kPopupFile = "cakePopUp.csb";
constexpr const char* kPopupPlace = "popupPlace";
constexpr const char* kPaper = "whitePaper";
constexpr int kLinesZ = 3;
constexpr float kCarriedZ = 1;
// Higher than kCarriedZ, so the writing hand is drawn above a tool that was carried.
constexpr float kWritingHandZ = 5;

// A vertical movement and its time, handed to shakeNode() by bob(); the sideways movement is
// always 0.
struct Bob {
    float dy;
    float seconds;
};
constexpr Bob kStartBob{7, 0.3f};
constexpr Bob kSmallBob{5, 0.2f};
constexpr Bob kQuickBob{7, 0.2f};

struct ToolData {
    const char* node;
    // Decides how touchBegan() treats the tool, by pickUp() or by tapTool(), and which kind of
    // move enable() expects.
    bool dragged;
    // Becomes the tool's home, where putBack() places it. The tapped tools leave it at {0, 0}, so
    // putBack() must not be called for them.
    Vec2 rest;
    // How it bobs while it waits for the player.
    Bob bob;
};

// In the order they are enabled (GamePlayCard::Tool); the tapped ones never leave their place.
constexpr ToolData kTools[GamePlayCard::kToolCount] = {
    {"b0", false, {}, kStartBob},
    {"b1", true, {66.64f, 408.87f}, kStartBob},
    {"b2", false, {}, kSmallBob},
    {"b3", true, {66.83f, 216.57f}, kStartBob},
    {"b4", true, {57.03f, 127.44f}, kSmallBob},
    {"sb0", true, {66.64f, 503.87f}, kQuickBob},
    {"sb1", true, {66.64f, 408.87f}, kSmallBob},
    {"sb2", true, {66.64f, 319.7f}, kSmallBob},
    {"sb3", true, {66.64f, 216.7f}, kSmallBob},
};
// The sticker button is not a Tool: it has no row in the table, and stickers_ decides when it
// reacts.
constexpr const char* kStickerButton = "sb4";
constexpr Bob kStickerBob = kSmallBob;
// A tool released away from the paper bobs like this until it is carried again.
constexpr Bob kReleaseBob = kQuickBob;

constexpr Vec2 kLinePositions[GamePlayCard::kLineCount] = {
    {522.83f, 329.44f}, {523.08f, 301.88f}, {521.45f, 278.25f}, {510.86f, 256.65f}, {510.86f, 231.38f},
};

// The sticker panel: one category, two rows of three.
constexpr const char* kStickerFolder = "addOn/data/";
constexpr int kStickerRows = 2;
const std::vector<Vec2> kStickerColumns = {{64, 137}, {60, 266}, {64, 409}};

const char* const kMeasured = "sounds/party-invitation/measurement-taken.mp3";
const char* const kPencilRub = "sounds/party-invitation/pencil-rub.mp3";
const char* const kGlue = "sounds/party-invitation/glue.mp3";
const char* const kScaleUse = "sounds/party-invitation/speaking/scale-use.mp3";

std::string linePicture(size_t line) {
    return "Invitations1/lineAndText/text-" + std::to_string(line + 1) + ".png";
}

std::string textVoice(int n) { return "sounds/text/" + std::to_string(n) + ".mp3"; }

void bob(tulip::Node* node, Bob how) { Animations::shakeNode(node, 0, how.dy, how.seconds); }

}  // namespace

GamePlayCard::GamePlayCard() : ActivityScene("GamePlayCard", kLook) {}

std::shared_ptr<GamePlayCard> GamePlayCard::create() { return tulip::Node::create<GamePlayCard>(); }

std::shared_ptr<tulip::Scene> GamePlayCard::createScene() { return sceneWith<GamePlayCard>(SceneKind::Physics); }

void GamePlayCard::setUpScene() {
    camera_ = CameraButton(this, kCameraButton, kButtonZ);
    for (size_t i = 0; i < kToolCount; ++i) {
        tools_[i].node = layoutChild(kTools[i].node);
        // The home comes from the table and not from the node's place in the layout, so moving a
        // dragged tool in the layout file also needs a new rest value.
        tools_[i].home = kTools[i].rest;
    }
    paper_ = layoutChild(kPaper);
    redCard_ = layoutChild("redCard");
    border_ = layoutChild("border");
    writingHand_ = layoutChild("hand");
    stickerButton_ = layoutChild(kStickerButton);
    addTextLines();
    tulip::Node* panel = layoutChild("grid");
    grid_ = ItemGrid(panel, kButtonZ, {kStickerFolder}, kStickerRows, kStickerColumns);
    auto arrow = [panel](const char* name) {
        tulip::Node* node = panel ? panel->getChildByName(name) : nullptr;
        // An arrow is reported only when the panel exists; without a panel both arrows are simply
        // null.
        if (panel && !node) tulip::reportMissing("child", name, "grid");
        return node;
    };
    up_ = arrow("up");
    down_ = arrow("down");
    // Null if the node is missing or is not a sprite; stickSticker() then leaves out the picture.
    addon_ = dynamic_cast<tulip::Sprite*>(layoutChild("addon"));
}

// Each line of the invitation is a bar that the pen fills from the left.
void GamePlayCard::addTextLines() {
    for (size_t i = 0; i < kLineCount; ++i) {
        lines_[i] = tulip::ProgressBar::create(tulip::Sprite::create(linePicture(i)));
        lines_[i]->setMidpoint({0, 0});
        // Only the width follows the percentage: at 40 the left 40% of the line shows at its full
        // height.
        lines_[i]->setBarChangeRate({1, 0});
        lines_[i]->setPercentage(0);
        lines_[i]->setPosition(kLinePositions[i]);
        addChild(lines_[i], kLinesZ);
    }
}

void GamePlayCard::enterScene() {
    popup_ = SpeechPopup::load(this, kPopupFile, kLayoutZ);
    // Holds the bubble on its first frame until openScene() lets it speak.
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

// The princess's thought bubble speaks over the empty table, clear of the tool columns.
tulip::Vec2 GamePlayCard::popupPlace() const {
    tulip::Node* place = layoutChild(kPopupPlace);
    return place ? place->position() : SpeechPopup::kSpeaking;
}

void GamePlayCard::openScene() {
    playEffect("party-invitation/speaking/start.mp3");
    // The waits add up to 1 + 1 + 2.5 + 2.5 + 0.5 = 7.5 s before the paper can be tapped; no tool
    // is enabled until then.
    runSteps({
        wait(1), call([this] { playLayoutAnimation("gridItemAnim"); }),
        wait(1), call([this] { popup_.speak(*this, "sounds/i_am_14.mp3", popupPlace()); }),
        wait(2.5), call([this] { playEffect("sounds/lets_Celebrate_My_BD.mp3"); }),
        wait(2.5), call([this] { popup_.close(); }),
        wait(0.5), call([this] {
            playEffect("party-invitation/speaking/when-card-making-start.mp3");
            enable(Tool::Paper);
        }),
    });
}

bool GamePlayCard::onTouchBegan(tulip::Touch& touch) {
    // touchBegan() may set this flag while the base class handles the touch, so it is cleared
    // before that call and read after it.
    untracked_ = false;
    bool tracked = ActivityScene::onTouchBegan(touch);
    return tracked && !untracked_;
}

void GamePlayCard::touchBegan(Vec2 p) {
    // The callback can use this because tap() runs it only while the layer still exists. The
    // result is not used, so the same touch is also tested against the tools.
    camera_.tap(*this, p, [this](bool ok) { onScreenShot(ok); });
    for (size_t i = 0; i < kToolCount; ++i) {
        Tool tool = static_cast<Tool>(i);
        Draggable& item = tools_[i];
        // Dragged tools leave the enabled check to pickUp(); for tapped ones it is made here,
        // together with the hit test.
        if (kTools[i].dragged) {
            if (pickUp(item, p) && tool == Tool::Scissors) playEffect("sounds/party-invitation/speaking/scissor.mp3");
        } else if (item.enabled && item.node && item.node->boundingBox().containsPoint(p)) {
            tapTool(tool);
        }
    }
    if (stickers_ && touchStickers(p)) untracked_ = true;
}

void GamePlayCard::touchMoved(Vec2 p) {
    // The paper is the drop target of every dragged tool, so without it nothing can be carried.
    if (!paper_) return;
    for (size_t i = 0; i < kToolCount; ++i) {
        Draggable& item = tools_[i];
        if (!item.dragged || !item.node) continue;
        item.node->setGlobalZOrder(kCarriedZ);
        if (carry(item, p, paper_->boundingBox())) acceptTool(static_cast<Tool>(i));
    }
}

// Released away from the paper: back to its place, bobbing; the next movement carries it again.
void GamePlayCard::touchEnded(Vec2) {
    for (Draggable& item : tools_) {
        if (!item.dragged || !item.node) continue;
        release(item);
        // The old actions are stopped first, so that repeated releases do not run several bobs on
        // one node.
        item.node->stopAllActions();
        bob(item.node, kReleaseBob);
    }
}

void GamePlayCard::tapTool(Tool tool) {
    Draggable& item = tools_[index(tool)];
    playEffect(kSelectionSound);
    item.node->stopAllActions();
    // Disabled before the steps are queued, so a second tap cannot queue them again.
    item.enabled = false;
    clearExpectedMove();
    // Only Paper and Pencil are tapped tools in the table, so the other branch is the pencil.
    if (tool == Tool::Paper) {
        playLayoutAnimation("CardAppearAnim");
    } else {
        playLayoutAnimation("LineAnim");
        playEffect(kPencilRub, true);
    }
    runSteps(afterTool(tool));
}

void GamePlayCard::acceptTool(Tool tool) {
    accept(tools_[index(tool)]);
    switch (tool) {
        case Tool::Ruler: playLayoutAnimation("measurmentAnimL"); break;
        case Tool::Scissors:
            playLayoutAnimation("scissorAnim");
            playEffect("sounds/party-invitation/scissor-loop.mp3", true);
            break;
        case Tool::Glue:
            playEffect(kGlue);
            playLayoutAnimation("glueAnim");
            break;
        case Tool::RedCard:
            playEffect(kMeasured);
            // This is the card lying on the paper, a different node from the tool just dropped;
            // the border below works in the same way.
            if (redCard_) redCard_->setVisible(true);
            break;
        case Tool::Border:
            playEffect(kMeasured);
            if (border_) border_->setVisible(true);
            break;
        case Tool::Title:
            playEffect(kMeasured);
            playLayoutAnimation("tittleAnim");
            break;
        case Tool::Pen:
            if (writingHand_) writingHand_->setGlobalZOrder(kWritingHandZ);
            runSteps(writing());
            // The pen returns here because writing() queues all its steps, including the start of
            // the sticker stage.
            return;
        case Tool::Paper:
        // Tapped tools go through tapTool() and do not arrive here; the cases complete the switch.
        case Tool::Pencil: return;
    }
    runSteps(afterTool(tool));
}

// What follows a tool's tap or acceptance; each wait counts from the entry before.
std::vector<tulip::ActionPtr> GamePlayCard::afterTool(Tool tool) {
    // Each tool's last step enables the next one, which makes this switch the order of the whole
    // activity. Only Pen has no steps here.
    switch (tool) {
        case Tool::Paper:
            return {wait(1), call([this] {
                        cheer();
                        enable(Tool::Ruler);
                        playEffect(kScaleUse);
                    })};
        case Tool::Ruler:
            // The ruler measures twice, with the second animation starting at 4 s. The pencil is
            // enabled after 4 + 6 + 0.35 + 0.35 = 10.7 s.
            return {
                wait(4), call([this] {
                    playEffect(kMeasured);
                    playEffect(kScaleUse);
                    cheer();
                    playLayoutAnimation("measurmentAnimR");
                }),
                wait(6), call([this] {
                    playEffect(kMeasured);
                    showHintHand(false);
                }),
                wait(0.35), call([this] { cheer(); }),
                wait(0.35), call([this] {
                    playEffect("sounds/party-invitation/speaking/sketching-line.mp3");
                    putBack(Tool::Ruler);
                    enable(Tool::Pencil);
                }),
            };
        case Tool::Pencil:
            return {wait(7), call([this] {
                        celebrate();
                        enable(Tool::Scissors);
                    })};
        case Tool::Scissors:
            return {wait(8), call([this] {
                        // Ends the looping scissor sound from acceptTool(). It must stay ahead of
                        // cheer() and the glue voice, which it would otherwise cut off.
                        stopAllEffect();
                        putBack(Tool::Scissors);
                        cheer();
                        showHintHand(false);
                        enable(Tool::Glue);
                        playEffect("sounds/party-invitation/speaking/apply-glue.mp3");
                    })};
        case Tool::Glue:
            // The red card is enabled after 3 + 3 + 1 + 2 = 9 s, two seconds after the animation
            // that changes the tools has started.
            return {
                wait(3), call([this] { playEffect(kGlue); }),
                wait(3), call([this] {
                    putBack(Tool::Glue);
                    cheer();
                    showHintHand(false);
                }),
                wait(1), call([this] {
                    playEffect(kMeasured);
                    playLayoutAnimation("gridItemInOut");
                }),
                wait(2), call([this] {
                    playEffect("sounds/party-invitation/speaking/1.mp3");
                    // Shows the tool to be dragged; redCard_ on the paper appears only when this
                    // tool is accepted.
                    if (tulip::Node* card = tools_[index(Tool::RedCard)].node) card->setVisible(true);
                    enable(Tool::RedCard);
                }),
            };
        case Tool::RedCard:
        case Tool::Border:
        case Tool::Title: {
            // Relies on RedCard, Border, Title and Pen following one another in Tool; a value put
            // between them would be enabled instead.
            Tool next = static_cast<Tool>(index(tool) + 1);
            double after = tool == Tool::Title ? 1 : 0.5;
            return {wait(after), call([this, tool, next] {
                        putBack(tool);
                        cheer();
                        showHintHand(false);
                        enable(next);
                        if (next == Tool::Pen) playEffect("sounds/party-invitation/speaking/pencil-writing.mp3");
                    })};
        }
        case Tool::Pen: return {};
    }
    return {};
}

// The pen writes the five lines while the princess reads the twelve parts of the text.
std::vector<tulip::ActionPtr> GamePlayCard::writing() {
    // n is copied into the action, since the voice plays long after writing() has returned.
    auto say = [this](int n) { return call([this, n] { playEffect(textVoice(n)); }); };
    return {
        wait(0.25), call([this] {
            writeLine(0, 3, false);
            playEffect(textVoice(1));
        }),
        wait(3), call([this] {
            writeLine(1, 4.67, false);
            playEffect(textVoice(2));
        }),
        wait(4.67), call([this] {
            writeLine(2, 12, true);
            playEffect(textVoice(3));
        }),
        wait(3), say(4), wait(3), say(5), wait(3), say(6), wait(3), say(7),
        wait(0), call([this] {
            stopAllEffect();
            writeLine(3, 10, true);
        }),
        wait(2), say(8), wait(3), say(9), wait(3), say(10), wait(2), say(11),
        wait(0), call([this] {
            stopAllEffect();
            writeLine(4, 3, true);
            playEffect(textVoice(12));
        }),
        wait(7), call([this] {
            stopAllEffect();
            playEffect("sounds/party-invitation/speaking/0.mp3");
            putBack(Tool::Pen);
            cheer();
            showHintHand(false);
            bob(stickerButton_, kStickerBob);
            // Until this is set, touchBegan() does not pass touches to touchStickers().
            stickers_ = true;
            expectMove(ExpectedMove::tap(stickerButton_));
        }),
    };
}

// The pencil rubs, the hand moves along the line and the line's bar fills over the time.
void GamePlayCard::writeLine(size_t line, double seconds, bool rubLoops) {
    playEffect(kPencilRub, rubLoops);
    playLayoutAnimation("penAnim" + std::to_string(line + 1));
    lines_[line]->runAction(tulip::progressFromTo(seconds, 0, 100));
}

void GamePlayCard::putBack(Tool tool) {
    Draggable& item = tools_[index(tool)];
    if (!item.node) return;
    // Undoes the drag: the tool was left where it met the paper, and home is its rest place from
    // the table.
    item.node->setPosition(item.home);
    item.node->setVisible(true);
}

void GamePlayCard::enable(Tool tool) {
    Draggable& item = tools_[index(tool)];
    bob(item.node, kTools[index(tool)].bob);
    item.enabled = true;
    // A dragged tool is expected to end on the paper, a tapped one to be touched where it stands.
    expectMove(kTools[index(tool)].dragged ? ExpectedMove::drag(item.node, paper_) : ExpectedMove::tap(item.node));
}

void GamePlayCard::cheer() {
    playEffect(kCompletionSound);
    fireBurst();
}

// True means that the sticker button or an arrow used the touch, and onTouchBegan() then reports
// it as not tracked. Choosing a sticker, or hitting nothing, returns false.
bool GamePlayCard::touchStickers(Vec2 p) {
    if (stickerButton_ && stickerButton_->boundingBox().containsPoint(p)) {
        grid_.setCategory(0);
        if (grid_.panel()) grid_.panel()->setVisible(true);
        gridFun();
        playEffect("selection.mp3");
        // The next expected move is the first thumbnail of the row now shown, so this comes after
        // the category is set and the panel opened.
        expectMove(ExpectedMove::tap(grid_.thumbnail(0, grid_.row(), 0)));
        return true;
    }
    if (grid_.shownAt(up_, p)) {
        grid_.setRow(grid_.row() + 1);
        gridFun();
        return true;
    }
    if (grid_.shownAt(down_, p)) {
        grid_.setRow(grid_.row() - 1);
        gridFun();
        return true;
    }
    // A negative number means that no thumbnail was hit; 0 is a valid sticker.
    if (int sticker = grid_.itemAt(p); sticker >= 0) stickSticker(sticker);
    return false;
}

void GamePlayCard::stickSticker(int sticker) {
    // The sticker's number picks both voice and picture: sticker 4 plays 4.mp3 and shows item 4 of
    // the folder.
    playEffect("decorate-room/speaking/" + std::to_string(sticker) + ".mp3");
    if (addon_) {
        addon_->setVisible(true);
        // There is one sticker sprite, so choosing again replaces the earlier picture.
        changeTexture(addon_, ItemGrid::itemFile(kStickerFolder, sticker));
    }
    gridFunOut();
    // stickers_ stays set, so the panel can be opened again for another choice.
    expectNext();
}

void GamePlayCard::gridFun() { grid_.open(*this); }

void GamePlayCard::gridFunOut() { grid_.close(); }

// Reached from the callback given to tap() in touchBegan(), once the capture has ended.
void GamePlayCard::onScreenShot(bool succeeded) { camera_.captured(succeeded); }
