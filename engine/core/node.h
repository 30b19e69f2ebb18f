// Node: the scene-graph element. Position, anchor, content size, scale, rotation, opacity
// (cascading), visibility, local and global z-order, name, children, transforms, running state,
// actions and schedules (kept by the scheduler), and the draw hook used by the renderer.
// Depends on geometry.h. Knows nothing of SDL, input devices or the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

class Action;
class RenderQueue;
class PhysicsBody;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Makes a node, runs its set-up (init); nothing when set-up fails. A node with a screen name
    // emits the "screen" trace event once its set-up has succeeded.
    template <class T = Node, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto node = std::make_shared<T>(std::forward<Args>(args)...);
        if (!node->init()) return nullptr;
        node->didInit();
        return node;
    }
    virtual bool init() { return true; }

    // Kind of node for tree dumps ("Node", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }

    // A screen (a scene layer or a popup) carries the name of its class; it is traced.
    void setScreenName(std::string name) { screenName_ = std::move(name); }
    const std::string& screenName() const { return screenName_; }

    // --- tree
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    // cleanup stops the child's (and its descendants') actions and schedules.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Direct child with that name, or nothing.
    Node* getChildByName(const std::string& name) const;
    // Depth-first search among descendants in drawing order; the node itself is not a candidate.
    Node* findDescendant(const std::string& name) const;
    std::shared_ptr<Node> sharedFromThis() { return shared_from_this(); }
    // Children in drawing order: by local z-order, then order of arrival.
    std::vector<Node*> sortedChildren() const;

    // --- properties
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale; meaningful for uniform scale.
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setOpacity(int opacity);
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return localZ_; }
    // Among siblings of one local z-order, the one that arrived (or was re-ordered) later is drawn later.
    unsigned long orderOfArrival() const { return orderOfArrival_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float globalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // --- geometry
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- life cycle. The engine calls these; overrides need not call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter() {}
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    virtual void onExit() {}

    // --- actions and schedules (frame time; advance only while the node is running)
    void runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t numberOfRunningActions() const;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    // Stops actions and schedules of this node and all descendants.
    void cleanup();

    // --- physics
    void setPhysicsBody(std::shared_ptr<PhysicsBody> body);
    PhysicsBody* physicsBody() const { return physicsBody_.get(); }

    // --- drawing. visit() pushes this subtree's quads onto the queue.
    void visit(RenderQueue& queue, const Affine& parentWorld, float parentAlpha);
    // Pushes this node's own quads; world is its node-to-world transform, alpha its
    // cascaded opacity in 0..1.
    virtual void draw(RenderQueue& queue, const Affine& world, float alpha);

    // Engine internals (the director and parents call these).
    void enterTree();
    void enterTransitionFinished();
    void exitTransitionStarted();
    void exitTree();

protected:
    void didInit();

private:
    void insertChild(std::shared_ptr<Node> child, int localZOrder);

    std::string name_;
    std::string screenName_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3 color_;
    bool visible_ = true;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    unsigned long orderOfArrival_ = 0;
    bool running_ = false;
    // Set once the entering transition has finished for this node (children added later get the
    // call at once; children added during the transition get it with the rest of the scene).
    bool transitionFinished_ = false;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::shared_ptr<PhysicsBody> physicsBody_;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace tulip
