#pragma once
// Ad networks by kind of ad. KOREL names a network with no adapter here: entries with it
// are skipped.

namespace QuillonGames {

enum class BannerAdType : int { NONE = 0, KOREL = 1, ADMOB = 2 };
enum class InterstitialAdType : int { KOREL = 0, ADMOB = 1 };
enum class RewardedAdType : int { KOREL = 0, ADMOB = 1 };

}  // namespace QuillonGames
