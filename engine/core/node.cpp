/*
 * Builds the scene tree and carries life-cycle calls, transforms and drawing through it. A parent
 * owns its children through shared pointers, while the pointer back is plain and is cleared on
 * removal or destruction. A node added under a running parent catches up with the parent's state
 * at once. Loops that call hooks walk copies of the child list, since a hook may change it.
 * Actions and timers are held by the director's scheduler under the node's address.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/physics/physics.h"

namespace tulip {

namespace {
// One counter for all nodes, so arrivals are unique. It starts at 1, which leaves 0 free for the
// parent's own place in the dispatcher's drawing paths.
unsigned long nextOrderOfArrival = 1;

Scheduler& scheduler() { return Director::instance().scheduler(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Someone else may still hold a child, which must not point to a destroyed parent.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Node::didInit() {
    if (!screenName_.empty() && trace::enabled()) trace::Event("screen").str("name", screenName_).emit();
}

// ---------------------------------------------------------------- tree

void Node::addChild(std::shared_ptr<Node> child) {
    if (!child) return;
    // Read before the call, because the pointer may be moved from before the other argument is
    // evaluated.
    int z = child->localZ_;
    insertChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) { insertChild(std::move(child), localZOrder); }

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(std::shared_ptr<Node> child, int localZOrder) {
    // A child that still has a parent is silently refused; it must be removed there first.
    if (!child || child.get() == this || child->parent_) return;
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    Node* raw = child.get();
    children_.push_back(std::move(child));
    // The parent's own enter calls have already passed, so the newcomer gets them here, the second
    // only if the parent has had it.
    if (running_) {
        raw->enterTree();
        if (transitionFinished_) raw->enterTransitionFinished();
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::shared_ptr<Node> keep = *it;  // alive until its exit hooks have run
    // Hooks and cleanup run before the parent pointer is cleared, so they can still reach the
    // parent. A node that is not running gets no exit hooks.
    if (keep->running_) {
        keep->exitTransitionStarted();
        keep->exitTree();
    }
    // Without cleanup, actions and timers stay with the scheduler, for a node that is to be added
    // again.
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    // The exit hooks may have changed the list.
    children_.erase(std::remove(children_.begin(), children_.end(), keep), children_.end());
}

void Node::removeFromParent(bool cleanupSelf) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    auto old = children_;
    for (auto& child : old) removeChild(child.get(), cleanupChildren);
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Depth first in sorted order: a child's whole subtree is searched before its next sibling.
Node* Node::findDescendant(const std::string& name) const {
    for (Node* child : sortedChildren()) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted;
    sorted.reserve(children_.size());
    for (auto& c : children_) sorted.push_back(c.get());
    // Arrival breaks ties in z-order, so the result is fixed even though std::sort is not stable.
    std::sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return sorted;
}

// ---------------------------------------------------------------- properties

void Node::setOpacity(int opacity) { opacity_ = static_cast<uint8_t>(std::clamp(opacity, 0, 255)); }

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A new arrival number puts the node in front of its siblings of equal z-order, even when z
    // has not changed.
    orderOfArrival_ = nextOrderOfArrival++;
}

// ---------------------------------------------------------------- geometry

Affine Node::nodeToParentTransform() const {
    // Translate by position, rotate (clockwise degrees), scale, then move the anchor to the origin.
    double radians = -rotation_ * std::numbers::pi / 180.0;
    // For a rotation of 90 the angle is -90 degrees, cosine 0 and sine -1: the point (1, 0) goes
    // to (0, -1), a clockwise turn with y pointing up.
    float cosR = static_cast<float>(std::cos(radians));
    float sinR = static_cast<float>(std::sin(radians));
    Affine t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    // Chosen so that the anchor point lands exactly on the position. Size 100 x 50, anchor (0.5,
    // 0.5) and position (200, 100), unscaled and unrotated, give tx 150 and ty 75.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent is multiplied on the left, as it acts after everything below it; the root's own
    // transform is included.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---------------------------------------------------------------- life cycle

namespace {
// The body joins the world of the nearest physics scene above its node, if there is one.
void joinSceneWorld(Node* node, PhysicsBody* body) {
    for (Node* n = node->parent(); n; n = n->parent()) {
        // A scene without a physics world is passed over and the search goes on upwards.
        if (auto* scene = dynamic_cast<Scene*>(n); scene && scene->physicsWorld()) {
            scene->physicsWorld()->addBody(body);
            return;
        }
    }
}
}  // namespace

void Node::enterTree() {
    // Set before any hook runs, so that a child added by one is entered by insertChild; the loop's
    // copy does not hold it, so it enters just once.
    running_ = true;
    if (physicsBody_) joinSceneWorld(this, physicsBody_.get());
    auto keep = children_;
    // A child that a sibling's hook has removed is skipped. Children enter before the node's own
    // onEnter, which thus finds them running.
    for (auto& child : keep)
        if (child->parent_ == this) child->enterTree();
    onEnter();
    if (!screenName_.empty() && trace::enabled()) trace::Event("enter").str("name", screenName_).emit();
}

void Node::enterTransitionFinished() {
    // A child added by a hook during this walk may have been told already; exitTree clears the
    // flag for the next entry.
    if (transitionFinished_) return;
    transitionFinished_ = true;
    auto keep = children_;
    for (auto& child : keep)
        if (child->parent_ == this) child->enterTransitionFinished();
    onEnterTransitionDidFinish();
    if (!screenName_.empty() && trace::enabled()) trace::Event("ready").str("name", screenName_).emit();
}

void Node::exitTransitionStarted() {
    onExitTransitionDidStart();
    auto keep = children_;
    for (auto& child : keep) child->exitTransitionStarted();
}

void Node::exitTree() {
    // On the way out the node's hook comes before its children's, while all are still running; the
    // flags and the physics body follow once the children are out.
    onExit();
    auto keep = children_;
    for (auto& child : keep) child->exitTree();
    running_ = false;
    transitionFinished_ = false;
    if (physicsBody_ && physicsBody_->world()) physicsBody_->world()->removeBody(physicsBody_.get());
}

// ---------------------------------------------------------------- actions and schedules

void Node::runAction(std::shared_ptr<Action> action) {
    if (action) scheduler().addAction(std::move(action), this);
}

void Node::stopAllActions() { scheduler().removeAllActions(this); }
void Node::stopAction(Action* action) { scheduler().removeAction(action, this); }
void Node::stopActionByTag(int tag) { scheduler().removeActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return scheduler().actionCount(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().addTimer(this, std::move(callback), interval, ~0u, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().addTimer(this, std::move(callback), 0, 1, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().removeTimer(this, key); }
void Node::unscheduleAll() { scheduler().removeAllTimers(this); }

// Reaches the whole subtree, whereas stopAllActions and unscheduleAll concern this node alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& child : children_) child->cleanup();
}

// ---------------------------------------------------------------- physics

void Node::setPhysicsBody(std::shared_ptr<PhysicsBody> body) {
    // A body held elsewhere must not stay in the world following a node that dropped it.
    if (physicsBody_) {
        if (physicsBody_->world()) physicsBody_->world()->removeBody(physicsBody_.get());
        physicsBody_->attachTo(nullptr);
    }
    physicsBody_ = std::move(body);
    if (!physicsBody_) return;
    physicsBody_->attachTo(this);
    // Outside a running tree the body only attaches to the node; enterTree brings it into the
    // world later.
    if (running_) joinSceneWorld(this, physicsBody_.get());
}

// ---------------------------------------------------------------- drawing

void Node::visit(RenderQueue& queue, const Affine& parentWorld, float parentAlpha) {
    // Hides the whole subtree, whatever the children's own setting.
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: 128 inside 128 gives about 0.25.
    float alpha = parentAlpha * (opacity_ / 255.0f);
    std::vector<Node*> sorted = sortedChildren();
    size_t i = 0;
    // The dispatcher's drawing paths rely on this order of negative children, the node itself,
    // then the rest; a change here must be made there too, or touches go to the wrong node.
    for (; i < sorted.size() && sorted[i]->localZ_ < 0; ++i) sorted[i]->visit(queue, world, alpha);
    draw(queue, world, alpha);
    for (; i < sorted.size(); ++i) sorted[i]->visit(queue, world, alpha);
}

void Node::draw(RenderQueue&, const Affine&, float) {}

}  // namespace tulip
