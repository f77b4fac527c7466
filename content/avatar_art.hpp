#pragma once
// The player and opponent portraits, and the gold-pile pictures of the daily reward.

#include <vector>

#include "platform/image.hpp"

namespace content {

struct AvatarPicture {
    Image image;
    bool male = false;
};

inline constexpr int kAvatarLooks = 12;
inline constexpr int kGoldPiles = 7;

// Twelve faces, avatar_0 .. avatar_11; even numbers are men, odd numbers women.
AvatarPicture drawAvatar(int index);
// Avatars first..first+count-1 by name and size only, without pixels.
std::vector<Image> avatarOutlines(int first, int count);
bool avatarLookIsMale(int index);
// A figure without a face on a quiet backdrop, framed as the portraits are.
Image drawNeutralAvatar();
// gold_0 .. gold_6, each pile bigger than the one before.
Image drawGoldPile(int index);
// Every gold pile by name and size only.
std::vector<Image> goldOutlines();

}  // namespace content
