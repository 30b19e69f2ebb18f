/*
 * Shows a camera sprite, starts a capture when it is tapped and, through captured(), saves the
 * photo and shows the sprite again.
 */
#include "game/scenes/CameraButton.h"

#include <utility>

#include "game/scenes/Screenshot.h"

CameraButton::CameraButton(tulip::Node* layer, tulip::Vec2 position, int zOrder)
    : sprite_(tulip::Sprite::create(kPicture)) {
    sprite_->setName(kName);
    sprite_->setPosition(position);
    layer->addChild(sprite_, zOrder);
}

bool CameraButton::tap(loadAd& layer, tulip::Vec2 p, std::function<void(bool ok)> done) const {
    if (!sprite_ || !sprite_->isVisible() || !sprite_->boundingBox().containsPoint(p)) return false;
    sprite_->setVisible(false);
    layer.playEffect(kCameraSound);
    layer.tulip::Node::setScale(1.0f, 1.0f);
    // The capture holds only a weak reference: it does not keep the layer alive, and done is
    // dropped if the layer is gone by then.
    std::weak_ptr<tulip::Node> alive = layer.sharedFromThis();
    captureScreenshot([alive, done = std::move(done)](bool ok) {
        if (alive.lock() && done) done(ok);
    });
    return true;
}

void CameraButton::captured(bool ok) const {
    if (!ok || !sprite_) return;
    sendSavePhoto();
    sprite_->setVisible(true);
}
