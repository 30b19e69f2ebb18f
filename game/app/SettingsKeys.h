// The names of the stored settings every screen shares (the persistent key-value store).
// Keys are written exactly as the game has always stored them, typos included, so that a
// store written by an older build keeps its meaning.
#pragma once

namespace settings {

// Booleans. "touchState" reads as true when missing; every other boolean as false.
inline constexpr const char* kTouchState = "touchState";
// The helping hand shows a stuck child the move; on when missing (a grown-up may switch it off).
inline constexpr const char* kHelpingHand = "helpingHand";
inline constexpr const char* kSoundState = "soundState";
inline constexpr const char* kEffectState = "effectState";
inline constexpr const char* kBannerAllowed = "bannerAllowed";
inline constexpr const char* kScaleY = "scaleY";
inline constexpr const char* kSelectionHandAppear = "kSelectionHandAppear";
inline constexpr const char* kIsOnMain = "isOnMain";
inline constexpr const char* kIsAdShowing = "isAdShowing";
inline constexpr const char* kIsOnLoading = "isOnLoading";
inline constexpr const char* kLoadingImages = "laodingImages";
inline constexpr const char* kDownloadAdImageComplete = "downloadAdImageComplete";
inline constexpr const char* kDownloadExitImageComplete = "downloadExitImageComplete";
inline constexpr const char* kDownloadThumbImageComplete = "downloadThumbImageComplete";

// Integers.
inline constexpr const char* kAdData = "adData";
inline constexpr const char* kUseCase = "useCase";
inline constexpr const char* kLoad = "load";
inline constexpr const char* kShow = "show";
inline constexpr const char* kTotalCoins = "totalCoins";
inline constexpr const char* kCurrentLevel = "currentLevel";

// Strings; "NULL" means nothing has been received yet.
inline constexpr const char* kRulesMetaResponce = "rulesMetaResponce";
inline constexpr const char* kRulesExitMetaResponce = "rulesExitMetaResponce";
inline constexpr const char* kExitImagePath = "exitImagePath";
inline constexpr const char* kAdImagePath = "adImagePath";
inline constexpr const char* kNewImagePath = "newImagePath";
inline constexpr const char* kNoValue = "NULL";

}  // namespace settings
