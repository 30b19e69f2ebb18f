// ParentsCorner: the grown-ups' panel behind the gate on the main menu. Music on or off, voices on
// or off (effects stay), delete photos (the album in its deleting mode), the privacy policy, and
// start over (every level's progress and stored choices cleared, after a second confirmation).
// Modal while it is up. Depends on sprites, the store, the parents' switches and the album; the
// main menu hands it what changes its own sound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"

class ParentsCorner : public tulip::Node {
public:
    struct Hooks {
        std::function<void(bool allowed)> musicChanged;
        std::function<void()> deletePhotos;
    };
    // Opens the corner over the running scene.
    static std::shared_ptr<ParentsCorner> open(Hooks hooks);

    explicit ParentsCorner(Hooks hooks);
    bool init() override;

    static constexpr int kZOrder = 900;
    static constexpr float kGlobalZ = 36;

private:
    struct Row {
        std::shared_ptr<tulip::Sprite> sprite;
        std::function<void()> press;
    };
    std::shared_ptr<tulip::Sprite> addSprite(const std::string& picture, const std::string& name, tulip::Vec2 at);
    void addRow(const std::string& picture, const std::string& name, float y, std::function<void()> press);
    void showRows(bool shown);
    void toggleMusic();
    void toggleVoices();
    void askToStartOver();
    void answerStartOver(bool yes);
    void onTapped(tulip::Vec2 began, tulip::Vec2 ended);
    void close();

    Hooks hooks_;
    std::vector<Row> rows_;
    std::vector<Row> confirmRows_;
    std::shared_ptr<tulip::Sprite> confirm_;
    std::shared_ptr<tulip::Sprite> music_;
    std::shared_ptr<tulip::Sprite> voices_;
    bool closed_ = false;
};
