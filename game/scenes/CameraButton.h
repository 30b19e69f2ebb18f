// The camera button of the dress-up scenes and the invitation card: a sprite that saves a
// screenshot to the phone's gallery. A tap hides it at once, so a second tap cannot start another
// capture while one is pending; it comes back only when the capture succeeded.
// Depends on loadAd (sound, the layer's scale) and Screenshot. Knows nothing of any scene.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/render/sprite.h"
#include "game/common/loadAd.h"

class CameraButton {
public:
    static constexpr const char* kPicture = "camera.png";
    static constexpr const char* kName = "camera";

    CameraButton() = default;
    // The sprite at the position, added to the layer at the z-order.
    CameraButton(tulip::Node* layer, tulip::Vec2 position, int zOrder);

    // A tap on the shown camera: it hides, the shutter sounds, the layer is shown at full size and
    // the screen captured; done(ok) runs afterwards while the layer still exists. False when the
    // point misses the camera or the camera is hidden.
    bool tap(loadAd& layer, tulip::Vec2 p, std::function<void(bool ok)> done) const;
    // The capture's end: on success the photo goes to the gallery and the camera shows again.
    void captured(bool ok) const;

    tulip::Sprite* sprite() const { return sprite_.get(); }

private:
    std::shared_ptr<tulip::Sprite> sprite_;
};
