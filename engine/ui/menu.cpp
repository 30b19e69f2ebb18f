/*
 * Turns touches into button presses. While a menu is entered, its touch listener finds the item
 * under the finger, keeps it in selected_ and lets the item pick its own picture; lifting the
 * finger on the selected item runs that item's handler. Items never listen for touches themselves.
 * The handler is game code that may remove the item or the menu, so the steps around it hold
 * references and clear state first.
 */
#include "engine/ui/menu.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/trace.h"
#include "engine/ui/hit_test.h"

namespace tulip {

// ---------------------------------------------------------------- item

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     Handler handler) {
    return create(normal, pressed, "", std::move(handler));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     const std::string& disabled, Handler handler) {
    auto item = Node::create<MenuItemImage>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->normal_ = normal;
    item->pressed_ = pressed;
    item->disabled_ = disabled;
    item->handler_ = std::move(handler);
    item->showPicture();
    return item;
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A disabled item drops its selection, so enabling it again shows the normal picture and not a
    // stale pressed one.
    if (!enabled) selected_ = false;
    showPicture();
}

void MenuItemImage::setNormalImage(const std::string& file) {
    if (trace::enabled()) trace::Event("picture").str("node", name()).str("file", file).emit();
    normal_ = file;
    showPicture();
}

void MenuItemImage::setPressedImage(const std::string& file) {
    pressed_ = file;
    showPicture();
}

void MenuItemImage::setSelected(bool selected) {
    selected_ = selected;
    showPicture();
}

void MenuItemImage::activate() {
    if (!enabled_ || !handler_) return;
    // The handler may remove the item (or its whole scene).
    auto keep = sharedFromThis();
    // Runs a copy, so a handler that calls setHandler on this item does not destroy the function
    // being executed.
    auto handler = handler_;
    handler(this);
}

void MenuItemImage::showPicture() {
    // Falls back to the normal picture when the state's own one has no name: an item made without
    // a disabled picture looks the same when disabled.
    const std::string* picture = &normal_;
    if (!enabled_ && !disabled_.empty()) picture = &disabled_;
    else if (selected_ && !pressed_.empty()) picture = &pressed_;
    // shown_ is set before the texture lookup, so repeated calls for the same name, even one that
    // failed to load, stop here.
    if (*picture == shown_) return;
    shown_ = *picture;
    if (picture->empty()) assign(nullptr, "");
    else assign(TextureCache::instance().get(*picture), *picture);
}

// ---------------------------------------------------------------- menu

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItemImage>> items) {
    auto menu = Node::create<Menu>();
    for (auto& item : items) menu->addItem(std::move(item));
    return menu;
}

void Menu::addItem(std::shared_ptr<MenuItemImage> item) { addChild(std::move(item)); }

// Walks the drawing order backwards, so where two items overlap the upper one wins. Only direct
// children count, and only the item's own visibility is tested here; the ancestors are checked
// when the touch begins.
MenuItemImage* Menu::itemAt(Vec2 world) const {
    std::vector<Node*> order = sortedChildren();
    // The item drawn last is on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isEnabled() && item->isVisible() && worldBoundingBox(*item).containsPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::isItem(const MenuItemImage* item) const {
    return item && std::any_of(children().begin(), children().end(),
                               [item](const std::shared_ptr<Node>& child) { return child.get() == item; });
}

// Keeps at most one item selected. The old pointer is not owning, so it is looked up among the
// children before use; an item removed while held is just forgotten.
void Menu::select(MenuItemImage* item) {
    if (item == selected_) return;
    if (isItem(selected_)) selected_->setSelected(false);
    selected_ = item;
    if (selected_) selected_->setSelected(true);
}

void Menu::onEnter() {
    TouchListener listener;
    listener.swallowTouches = true;
    listener.onTouchBegan = [this](Touch& touch) {
        if (!enabled_ || !isShownInTree(*this)) return false;
        MenuItemImage* item = itemAt(touch.location);
        if (!item) return false;
        // Clearing first matters when selected_ still equals this item: select would otherwise
        // return early and not show the pressed picture.
        select(nullptr);
        select(item);
        return true;
    };
    // The selection follows the finger: sliding from one item to another selects the second, and
    // sliding off every item selects none.
    listener.onTouchMoved = [this](Touch& touch) { select(enabled_ ? itemAt(touch.location) : nullptr); };
    listener.onTouchEnded = [this](Touch& touch) {
        auto keep = sharedFromThis();
        MenuItemImage* released = enabled_ ? itemAt(touch.location) : nullptr;
        bool onSelected = released && released == selected_;
        // Deselects before the press, so the handler finds the normal picture back and may change
        // it or remove the item.
        select(nullptr);
        if (onSelected) released->activate();
    };
    listener.onTouchCancelled = [this](Touch&) { select(nullptr); };
    listener_ = Director::instance().eventDispatcher().addTouchListener(std::move(listener), this);
}

void Menu::onExit() {
    if (listener_) Director::instance().eventDispatcher().removeListener(listener_);
    // Zero stands for no listener, so a further exit does not remove the same one again.
    listener_ = 0;
    select(nullptr);
}

}  // namespace tulip
