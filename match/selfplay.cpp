#include "match/selfplay.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "match/game_logic.hpp"
#include "match/game_scene.hpp"
#include "match/match_harness.hpp"
#include "match/match_pdn.hpp"
#include "platform/device.hpp"
#include "profile/player_controller.hpp"
#include "profile/record_repair.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/bitboard_moves.hpp"
#include "rules/invariants.hpp"
#include "rules/pdn_replay.hpp"

namespace {

const std::string kLeftAndContinued =
    "left through SAVE & LEAVE, then continued from the main menu";

// The turn and stage flags and the position as one value, to compare frames.
struct Snapshot {
    std::array<bool, 9> stages{};
    Board board{};
    MenInfo menInfo{};
    bool operator==(const Snapshot&) const = default;

    static Snapshot of(const GameLogic& m) {
        return {{m.playerTurn, m.opponentTurn, m.collectingInfo, m.givingInfo, m.choosingStone,
                 m.choosingCell, m.multipleJumping, m.movingStone, m.playerFirstMove},
                m.board,
                m.menInfo};
    }
};

// The turn loop's rules for one frame; empty when they hold.
std::string brokenStageRule(const GameLogic& m) {
    if (m.playerTurn && m.opponentTurn) return "both sides have the turn";
    const int stages =
        m.collectingInfo + m.givingInfo + m.choosingStone + m.multipleJumping + m.movingStone;
    if (stages > 1) return std::to_string(stages) + " stage flags at once";
    if (m.choosingCell && !m.choosingStone) return "a piece is selected outside the choosing stage";
    if (m.matchSettled && !m.showingUI) return "the turn loop runs again after the match ended";
    if (m.movingStone && (m.stoneMoving < 0 || m.stoneMoving >= kStonesPerTeam))
        return "no piece is moving";
    return {};
}

// Every piece on the board is shown on its square, every captured one off the board.
std::string brokenDisplay(const GameLogic& m) {
    for (int t = 0; t < kTeamCount; ++t) {
        for (int s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = m.menInfo[t][s];
            const engine::GameObject* shown = m.menList[t][s];
            if (!shown)
                return "piece " + std::to_string(t) + "/" + std::to_string(s) +
                       " has no display object";
            if (piece.x == kNone) continue;
            const engine::Vec2 at = shown->position().xy();
            const engine::Vec2 centre = GameLogic::squareCentre({piece.x, piece.y});
            if (std::abs(at.x - centre.x) > 1e-4f || std::abs(at.y - centre.y) > 1e-4f)
                return "piece " + std::to_string(t) + "/" + std::to_string(s) +
                       " is not shown on its square";
        }
    }
    return {};
}

// The human's side: random legal moves by taps at screen points, and now and then
// a button or a stray tap while a panel is open.
class ScriptedHuman {
  public:
    ScriptedHuman(MatchHarness& rig, uint64_t seed) : rig_(rig), random_(seed ^ 0x5DEECE66DULL) {}

    void act(const GameLogic& m) {
        if (rig_.engine().frameCount() < busyUntil_ || m.matchSettled) return;
        if (panelOpen("OpponentOfferedDraw")) {
            strayTap();
            press(chance(0.5f) ? "AcceptTieButton" : "RejectTieButton");
        } else if (panelOpen("OpponentRejectedTie")) {
            strayTap();
            press("RejectOkButton");
        } else if (panelOpen("SurrenderConfirm")) {
            strayTap();
            press(chance(0.7f) ? "ConfirmSurrenderButton" : "CancelSurrenderButton");
        } else if (panelOpen("ReviewBar")) {
            // A stray tap on the list's moves opens the review.
            static constexpr const char* kReviewButtons[] = {
                "ReviewStartButton", "ReviewBackButton",  "ReviewForwardButton",
                "ReviewEndButton",   "ReviewMovesButton", "ReviewCloseButton"};
            press(chance(0.5f) ? "ReviewCloseButton" : kReviewButtons[random_.range(0, 6)]);
        } else if (panelOpen("MovesPanel")) {
            strayTap();
            if (chance(0.4f))
                press("CopyButton");
            else if (chance(0.4f))
                press(chance(0.5f) ? "EarlierButton" : "LaterButton");
            else
                press("MovesBackButton");
        } else if (panelOpen("RewardedPrompt")) {
            press("CloseRewardedButton");
        } else if (panelOpen("PausePopUp")) {
            strayTap();
            if (m.offerTieButton && m.offerTieButton->interactable && chance(0.5f))
                press("OfferTieButton");
            else if (chance(0.02f))
                press("SurrenderButton");
            else if (chance(0.1f))
                press("LeaveButton");
            else if (chance(0.3f))
                press("MovesButton");
            else
                press("ResumeButton");
        } else if (m.playerTurn && !m.showingUI && !m.waiting && m.choosingStone) {
            if (chance(0.02f))
                press("MenuButton");
            else if (chance(0.03f) && m.undoButton && m.undoButton->interactable)
                press("UndoButton");
            else
                playMove(m);
        } else if (m.playerTurn && !m.showingUI && !m.waiting && m.multipleJumping) {
            continueChain(m);
        }
    }

  private:
    bool chance(float p) { return random_.value() < p; }
    bool panelOpen(const char* name) const {
        const engine::GameObject* panel = rig_.engine().find(name);
        return panel && panel->activeInHierarchy();
    }
    void press(const char* name) {
        if (engine::GameObject* object = rig_.engine().find(name); object && object->rect())
            rig_.driver().tapOn(*object->rect());
        busyUntil_ = rig_.engine().frameCount() + 4;
    }
    void tap(CellCoord square) {
        rig_.driver().tap(rig_.screenPointOf(square));
        busyUntil_ = rig_.engine().frameCount() + 6;
    }
    void strayTap() {
        if (chance(0.5f)) tap({random_.range(0, kBoardSize), random_.range(0, kBoardSize)});
    }

    // The human's moves as the rules core finds them on the match's grids, in the game's
    // order. The match accepts a tap by its own record of the moves, so a core that
    // disagreed with it would show as refused taps and a match that never ends.
    void playMove(const GameLogic& m) {
        const BitBoard bb = toBitBoard(m.board, m.menInfo, m.sides());
        const DirectionMasks jumps = jumpsOf(bb, m.player);
        const bool capturing = jumps.any() != 0;
        const DirectionMasks moves = capturing ? jumps : stepsOf(bb, m.player);
        const int first = capturing ? kFirstJumpDirection : 0;
        const PiecesInOrder pieces = piecesOn(bb, moves.any());
        std::vector<std::pair<int, int>> candidates;  // square, direction of movesInt
        for (unsigned p = pieces.numbers; p != 0; p &= p - 1) {
            const int square = pieces.squareOf[std::countr_zero(p)];
            for (unsigned d = moves.directionsOf(square); d != 0; d &= d - 1)
                candidates.emplace_back(square, first + std::countr_zero(d));
        }
        if (candidates.empty()) return;
        const auto [square, direction] =
            candidates[random_.range(0, static_cast<int>(candidates.size()))];
        const CellCoord from = coordOf(square);
        tap(from);
        tap({from.x + movesInt[0][direction], from.y + movesInt[1][direction]});
        busyUntil_ = rig_.engine().frameCount() + 8;
    }

    void continueChain(const GameLogic& m) {
        const Stone& piece = m.menInfo[m.player][m.stoneMoving];
        const BitBoard bb = toBitBoard(m.board, m.menInfo, m.sides());
        const int square = squareAt(piece.x, piece.y);
        std::vector<int> jumps;
        for (unsigned d = jumpsOf(bb, m.player, bitOf(square)).directionsOf(square); d != 0;
             d &= d - 1)
            jumps.push_back(kFirstJumpDirection + std::countr_zero(d));
        if (jumps.empty()) return;
        const int d = jumps[random_.range(0, static_cast<int>(jumps.size()))];
        tap({piece.x + movesInt[0][d], piece.y + movesInt[1][d]});
    }

    MatchHarness& rig_;
    SeededRandom random_;
    uint64_t busyUntil_ = 0;
};

std::string outcomeOf(const GameLogic& m, const std::vector<std::string>& designEvents) {
    const auto sent = [&](const char* name) {
        return std::find(designEvents.begin(), designEvents.end(), name) != designEvents.end();
    };
    if (m.winImage && m.winImage->activeSelf())
        return m.opponentStonesTaken == kStonesPerTeam ? "human won: every computer piece taken"
                                                       : "human won: the computer is blocked";
    if (m.loseImage && m.loseImage->activeSelf()) {
        if (m._isSurrendered) return "computer won: the human surrendered";
        return m.playerStonesTaken == kStonesPerTeam ? "computer won: every human piece taken"
                                                     : "computer won: the human is blocked";
    }
    if (m.drawnBy == DrawReason::Repetition) return "draw: the same position a third time";
    if (m.drawnBy == DrawReason::FortyMoves)
        return "draw: forty moves each without a capture or a man moved";
    if (sent("PlayerAcceptTie")) return "draw: the human accepted the computer's offer";
    if (sent("OpponentAcceptTie")) return "draw: the computer accepted the human's offer";
    if (m._isSurrendered) return "draw: surrender while neither side could move";
    return "draw: neither side can move";
}

// One match from its first frame to its end panel. The match screen may close
// under it (SAVE & LEAVE opens the main menu, and the match controller goes with
// its screen), so the controller is looked up afresh every frame and nothing of
// it is kept across a frame that changed the screen; a left match is continued
// from the main menu, as the player would, and played on to its end.
class MatchRun {
  public:
    MatchRun(MatchHarness& rig, const SelfplayOptions& options, SelfplayReport& report)
        : rig_(rig),
          options_(options),
          report_(report),
          human_(rig, options.seed + report.passed + report.failed) {
        // Only what this match copies is judged against it.
        headlessDevice().clipboard.clear();
    }
    ~MatchRun() {
        if (GameLogic* m = liveMatch()) m->moveApplied = nullptr;
    }
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // Plays the match to its end panel; the failure, if any, as a line.
    std::string play() {
        for (uint64_t frame = 0; frame < options_.frameLimit; ++frame) {
            GameLogic* m = liveMatch();
            if (!m) {
                if (std::string fault = continueFromMainMenu(); !fault.empty()) return fault;
                continue;
            }
            if (m->matchSettled && !m->gameEnd) return {};
            if (std::string fault = playFrame(*m); !fault.empty())
                return "frame " + std::to_string(rig_.engine().frameCount()) + ": " + fault;
            if (turns_ > options_.turnLimit)
                return "the match did not end within " + std::to_string(options_.turnLimit) +
                       " turns";
        }
        return "the match did not end within " + std::to_string(options_.frameLimit) + " frames";
    }

  private:
    // The match controller while the match screen is open, else null.
    GameLogic* liveMatch() {
        return rig_.engine().sceneName() == kGameSceneName ? rig_.logic() : nullptr;
    }

    // One frame of the open match, checked; empty when every rule held.
    std::string playFrame(GameLogic& m) {
        watch(m);
        human_.act(m);
        const Snapshot before = Snapshot::of(m);
        const bool panelBefore = m.showingUI;
        const bool endedBefore = m.matchSettled;
        stepTimed(m);
        if (!fault_.empty()) return fault_;
        // The screen closed in this frame: `m` is gone with it, not looked at again,
        // and its address is forgotten too.
        if (rig_.engine().sceneName() != kGameSceneName) {
            watched_ = nullptr;
            return {};
        }
        const Snapshot after = Snapshot::of(m);
        if (std::string broken = brokenStageRule(m); !broken.empty()) return broken;
        if (std::string broken = brokenCopy(m); !broken.empty()) return broken;
        if (panelBefore && m.showingUI && !(before == after))
            return "the match changed while a panel stayed open";
        if (endedBefore && !(before == after)) return "the match changed after it ended";
        if ((m.playerTurn && !before.stages[0]) || (m.opponentTurn && !before.stages[1])) ++turns_;
        return {};
    }

    // A game COPY put on the clipboard replays by the rules to where the record
    // ends, and that is the board, unless a capture chain is half played.
    static std::string brokenCopy(const GameLogic& m) {
        std::string& copied = headlessDevice().clipboard;
        if (copied.empty()) return {};
        const std::string text = std::move(copied);
        copied.clear();
        try {
            const PdnReplay replay = replayPdn(readPdn(text));
            if (replay.illegal)
                return "the copied game has an illegal move " + replay.illegal->number + " " +
                       replay.illegal->move;
            const std::optional<Position> end = m.record.endPosition();
            if (!end) return "the match record does not replay";
            if (formatFen(replay.final.position, replay.final.sideToMove) !=
                pdnFen(*end, m.player, m.player))
                return "the copied game ends elsewhere than the match record";
            if (!m.multipleJumping && !samePlacement(*end, Position{m.board, m.menInfo}))
                return "the match record ends elsewhere than the board";
        } catch (const NotationError& e) {
            return std::string("the copied game does not read: ") + e.what();
        }
        return {};
    }

    // Checks the position after every move the controller applies, once per controller.
    void watch(GameLogic& m) {
        if (watched_ == &m) return;
        watched_ = &m;
        m.moveApplied = [this, &m](const Move&) {
            if (!fault_.empty()) return;
            if (auto broken = findBrokenInvariant(m.board, m.menInfo, m.sides()))
                fault_ = *broken;
            else
                fault_ = brokenDisplay(m);
        };
    }

    // Out of the match screen mid-match: once the main menu is up, the stored
    // match is continued; leaving without storing it is a fault.
    std::string continueFromMainMenu() {
        if (rig_.engine().sceneName() != "MainMenu") {
            rig_.step();
            ++report_.frames;
            return {};
        }
        if (!PlayerController::leftPreviousGame)
            return "the match closed without being stored or ending";
        ++report_.outcomes[kLeftAndContinued];
        rig_.continueStoredMatch();
        ++report_.frames;
        return {};
    }

    void stepTimed(const GameLogic& m) {
        const bool search = m.opponentTurn && m.collectingInfo && !m.waiting && !m.showingUI;
        const bool slide = m.movingStone && !m.waiting && !m.showingUI;
        const bool computerTurn = m.opponentTurn;
        const auto begin = std::chrono::steady_clock::now();
        rig_.step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++report_.frames;
        if (search) report_.searchFrames.push_back(seconds);
        if (slide) report_.slideFrames.push_back(seconds);
        if (computerTurn)
            report_.worstComputerTurnFrame = std::max(report_.worstComputerTurnFrame, seconds);
    }

    MatchHarness& rig_;
    const SelfplayOptions& options_;
    SelfplayReport& report_;
    ScriptedHuman human_;
    // Compared by address only, never followed: the controller whose moves are watched.
    const GameLogic* watched_ = nullptr;
    std::string fault_;
    int turns_ = 0;
};

// A new match as the main menu would set one up: a new opponent, a colour, a level.
void setUpMatch(MatchHarness& rig, const SelfplayOptions& options) {
    RandomSource& random = rig.engine().random();
    PlayerController::ChangeOpponent();
    PlayerController::playerChoosesBlack = random.value() < 0.5f;
    PlayerController::continuePreviousGame = false;
    PlayerController::leftPreviousGame = false;
    const int32_t level = options.level ? std::clamp(*options.level, 0, 11) : random.range(0, 12);
    rig.progress().Difficulty = level;
    rig.progress().CurrentDifficulty = tierOfLevel(level);
    rig.services().analytics.clear();
    rig.start();
}

void leaveMatch(MatchHarness& rig) {
    rig.tapButton("ResultButton");
    rig.stepUntil([&rig] { return rig.engine().sceneName() == "MainMenu"; }, 30);
}

}  // namespace

SelfplayReport runSelfplay(const SelfplayOptions& options,
                           const std::function<void(const SelfplayReport&)>& afterEachMatch) {
    SelfplayReport report;
    MatchHarness::Options rigOptions;
    rigOptions.seed = options.seed;
    rigOptions.frameTime = options.frameTime;
    rigOptions.storageFolder = options.dataDir;
    MatchHarness rig(rigOptions);
    for (int i = 0; i < options.matches; ++i) {
        std::string failure;
        try {
            setUpMatch(rig, options);
            MatchRun run(rig, options, report);
            failure = run.play();
            if (failure.empty()) {
                const GameLogic& m = rig.match();
                ++report.outcomes[outcomeOf(m, rig.services().analytics.designNames())];
            }
        } catch (const std::exception& e) {
            failure = std::string("crashed: ") + e.what();
        }
        if (failure.empty()) {
            ++report.passed;
        } else {
            ++report.failed;
            report.failures.push_back("match " + std::to_string(i + 1) + ": " + failure);
        }
        leaveMatch(rig);
        if (afterEachMatch) afterEachMatch(report);
    }
    return report;
}

void printSelfplayReport(const SelfplayOptions& options, const SelfplayReport& report,
                         std::ostream& out) {
    out << "selfplay: " << options.matches << " matches, seed " << options.seed << ", level "
        << (options.level ? std::to_string(*options.level) : std::string("drawn per match"))
        << "\n";
    for (const auto& [outcome, count] : report.outcomes)
        out << "  " << outcome << ": " << count << "\n";
    for (const std::string& failure : report.failures) out << "  FAILED " << failure << "\n";
    const auto ms = [](double seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0);
        return std::string(text);
    };
    const double worstSearch =
        report.searchFrames.empty()
            ? 0
            : *std::max_element(report.searchFrames.begin(), report.searchFrames.end());
    out << "frames: " << report.frames << "\n";
    out << "worst computer-turn frame: " << ms(report.worstComputerTurnFrame)
        << " (search frames: " << ms(worstSearch) << ")\n";
    out << report.passed << " passed, " << report.failed << " failed\n";
}
