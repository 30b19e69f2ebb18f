// Values every screen shares: the level map's screen class (where every home button leads), the
// sound of a pressed button, and the z-order of the black band above the design area.
#pragma once

inline constexpr const char* kLevelMap = "GamePlaySceneSelection";
inline constexpr const char* kSelectionSound = "sounds/selection.mp3";
// Above every layout and character; the band only shows when the scene is squeezed for a banner.
inline constexpr int kBlackBandZ = 20;
