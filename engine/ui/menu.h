// Menus of image buttons: a Menu node claims a touch that begins on one of its enabled, visible
// items, shows that item's pressed picture while the finger stays on it, and calls the item's
// press handler when the finger is lifted on it. Depends on sprite.h, events.h, director.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace tulip {

class MenuItemImage : public Sprite {
public:
    using Handler = std::function<void(MenuItemImage* item)>;
    static std::shared_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                                 Handler handler);
    static std::shared_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                                 const std::string& disabled, Handler handler);
    const char* typeName() const override { return "MenuItemImage"; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setNormalImage(const std::string& file);
    void setPressedImage(const std::string& file);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void activate();

private:
    void showPicture();
    Handler handler_;
    std::string normal_, pressed_, disabled_;
    std::string shown_;  // the picture last put on, so a missing one is looked up once
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItemImage>> items = {});
    const char* typeName() const override { return "Menu"; }
    void addItem(std::shared_ptr<MenuItemImage> item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

private:
    MenuItemImage* itemAt(Vec2 world) const;
    // The pointer is still one of this menu's items (the game may remove one while it is held).
    bool isItem(const MenuItemImage* item) const;
    void select(MenuItemImage* item);
    bool enabled_ = true;
    MenuItemImage* selected_ = nullptr;
    unsigned long listener_ = 0;
};

}  // namespace tulip
