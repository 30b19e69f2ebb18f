#include "game/scenes/GamePlayPlay.h"

#include "game/common/PrincessLook.h"
#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayPlaying.csb",
    .nextButton = {270, 570},
    .homeButton = {170, 570},
    .soundButton = {900, 70},
    .princessLoop = IdleLoop::PrincessShort,
    .ponyChild = "pony",
    // The scene's two hands point at the ball and at the princess; they are its own.
    .hintHand = nullptr,
};

struct Play {
    bool onBall;  // else the princess is tapped
    const char* animation;
    const char* voice;
    const char* loopingSound;
    double seconds;
    // When the task opens, its hand starts to shake (the slide's hand shakes on from the first slide).
    bool handShakesWhenOpened;
};

const char* const kBallVoice = "sounds/day-party/speaking/play-with-ball.mp3";
const char* const kBallSound = "sounds/day-party/ball-sound.mp3";
const char* const kSlideVoice = "sounds/day-party/speaking/when-taking-slide.mp3";
const char* const kSlideSound = "sounds/day-party/slide.mp3";

// In the order of GamePlayPlay::Task.
const Play kPlays[GamePlayPlay::kTaskCount] = {
    {true, "ballAnim", kBallVoice, kBallSound, 2, false},
    {true, "ballAnim", kBallVoice, kBallSound, 2, true},
    {false, "girlSlide", kSlideVoice, kSlideSound, 5, true},
    {false, "girlSlide", kSlideVoice, kSlideSound, 5, false},
};

// The hands point sideways: they shake left and right.
constexpr Vec2 kHandShake{7, 0};
constexpr float kHandShakeSeconds = 0.3f;

}  // namespace

GamePlayPlay::GamePlayPlay() : ActivityScene("GamePlayPlay", kLook) {}

std::shared_ptr<GamePlayPlay> GamePlayPlay::create() { return tulip::Node::create<GamePlayPlay>(); }

std::shared_ptr<tulip::Scene> GamePlayPlay::createScene() { return sceneWith<GamePlayPlay>(SceneKind::Physics); }

void GamePlayPlay::setUpScene() {
    PrincessLook::dress(princess().node(), screenName());
    ball_ = layoutChild("ball");
    ballHand_ = layoutChild("handPointing1");
    slideHand_ = layoutChild("handPointing2");
}

void GamePlayPlay::openScene() {
    playEffect("sounds/day-party/speaking/at-last.mp3");
    open_[index(Task::FirstBall)] = true;
    startBob(ball_);
    showHand(ballHand_, true);
    expectMove(ExpectedMove::tap(ball_));
}

void GamePlayPlay::showHand(tulip::Node* hand, bool visible) const {
    if (hand) hand->setVisible(visible);
}

// The ball and the princess are hit where they show, also while the tilt has shifted the layout.
void GamePlayPlay::touchBegan(Vec2 p) {
    Vec2 q = toLayout(p);
    for (size_t i = 0; i < kTaskCount; ++i) {
        Task task = static_cast<Task>(i);
        if (open_[i] && isTapped(task, q)) play(task);
    }
}

bool GamePlayPlay::isTapped(Task task, Vec2 p) const {
    if (kPlays[index(task)].onBall) return ball_ && ball_->boundingBox().containsPoint(p);
    return princess().node() && princess().bounds().containsPoint(p);
}

void GamePlayPlay::play(Task task) {
    const Play& data = kPlays[index(task)];
    open_[index(task)] = false;
    clearExpectedMove();
    showHand(data.onBall ? ballHand_ : slideHand_, false);
    playEffect(kSelectionSound);
    if (data.onBall && ball_) ball_->stopAllActions();
    playLayoutAnimation(data.animation);
    playEffect(data.voice);
    playEffect(data.loopingSound, true);
    runSteps({wait(data.seconds), call([this, task] { afterPlay(task); })});
}

// Every continuation ends the play's sounds; the last one (completion sound included) just before
// the scene moves on.
void GamePlayPlay::afterPlay(Task task) {
    size_t next = index(task) + 1;
    if (next == kTaskCount) {
        complete();
        stopAllEffect();
        moveOnQuietlyToNextScene();
        return;
    }
    const Play& data = kPlays[next];
    tulip::Node* hand = data.onBall ? ballHand_ : slideHand_;
    open_[next] = true;
    if (data.handShakesWhenOpened) shakeNode(hand, kHandShake.x, kHandShake.y, kHandShakeSeconds);
    showHand(hand, true);
    celebrate();
    expectMove(ExpectedMove::tap(data.onBall ? ball_ : princess().node()));
}
