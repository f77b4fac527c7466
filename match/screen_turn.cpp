// The match on a screen that turns or changes size: the view fits the new screen,
// and the captured pieces keep their spots within their side areas, which move
// beside the board when the screen is wider than high. Nothing of the match itself
// changes: a slide goes on, a chosen piece stays chosen, an open panel stays open.

#include <algorithm>

#include "match/game_logic.hpp"
#include "match/square_numbers.hpp"

namespace {

// Beside the board the side areas keep a margin from the board, from the screen's
// edge and from the bars (world units); the areas hold the pieces' centres, so
// half a piece more stays clear.
constexpr float kAreaMargin = 0.5f;
constexpr float kAreaHalfWidth = 1.2f;
constexpr float kAreaNear = 0.9f;  // from the middle of the height, clear of the bars
constexpr float kAreaFar = 3.6f;

}  // namespace

engine::Rect GameLogic::sideArea(bool computerPieces) const {
    if (!fittedView_.sideways) {
        if (computerPieces)
            return {houseLeftX, pHouseBotY, houseRightX - houseLeftX, pHouseTopY - pHouseBotY};
        return {houseLeftX, oHouseBotY, houseRightX - houseLeftX, oHouseTopY - oHouseBotY};
    }
    // The middle of the room between the board's edge and the screen's.
    const float middle = (width + fittedView_.halfWidth) / 2;
    const float far = std::min(kAreaFar, fittedView_.halfHeight - kAreaMargin);
    // The human's takings on the right over the player's bar, the computer's on
    // the left under the opponent's.
    if (computerPieces)
        return {middle - kAreaHalfWidth, kAreaNear, 2 * kAreaHalfWidth, far - kAreaNear};
    return {-middle - kAreaHalfWidth, -far, 2 * kAreaHalfWidth, far - kAreaNear};
}

void GameLogic::OnScreenResize() {
    const engine::Rect before[2] = {sideArea(true), sideArea(false)};
    adjustCam();
    adjustBGImage();
    if (squareNumbers && cam) squareNumbers->place(*cam);
    const engine::Rect after[2] = {sideArea(true), sideArea(false)};
    for (int32_t team = 0; team < kTeamCount; ++team) {
        const int area = team == opponent ? 0 : 1;
        for (int32_t stone = 0; stone < kStonesPerTeam; ++stone) {
            engine::GameObject* shown = menList[team][stone];
            if (!shown || menInfo[team][stone].x != kNone) continue;
            const engine::Vec3 at = shown->position();
            const engine::Rect& from = before[area];
            const engine::Rect& to = after[area];
            const float u = from.width != 0 ? (at.x - from.x) / from.width : 0.5f;
            const float v = from.height != 0 ? (at.y - from.y) / from.height : 0.5f;
            shown->setPosition({to.x + to.width * u, to.y + to.height * v, at.z});
        }
    }
}
