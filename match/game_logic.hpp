#pragma once
// GameLogic: the controller of the match screen "GameScene". One class, because the
// match is one set of fields that every stage reads and writes; its operations are
// split by concern over setup.cpp (start-up and the screen fit), turn_loop.cpp (the
// frame step and applying moves), undo.cpp (undo, the undo button, the rewarded
// prompt, the stored unfinished match), match_end.cpp (results, draws, rewards,
// surrender), board_input.cpp (taps, highlights, capture and crowning display),
// pause_panel.cpp (the pause panel, and any panel handing the board back),
// end_panel.cpp (the end panel's slide and buttons), leaving_match.cpp (back to
// the main menu behind an advert) and screen_turn.cpp (a rotation or a resize). The layout
// (game_scene.cpp) sets every screen reference.
//
// The match is a state machine of boolean stage flags advanced by one small step per
// frame; pieces slide over moveDuration seconds; the computer's whole search runs in
// the one frame that starts its turn. While showingUI is set the stages stand still.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/match_record.hpp"
#include "platform/engine/engine.hpp"
#include "rules/move_rules.hpp"
#include "rules/records.hpp"
#include "services/ad_reward_controller.hpp"

class BoardMessage;
class LastTurnMarks;
class GameReview;
class MatchHint;
class SquareNumbers;

class GameLogic : public engine::Controller, public UndoRewardReceiver {
  public:
    static constexpr int kMainMenuScene = 1;  // the main menu, by its number

    // --- Screen references, set by the layout ------------------------------------
    engine::Camera* cam = nullptr;
    engine::GameObject* backgroundImage = nullptr;
    // Piece templates, indexed by theme.
    std::vector<engine::GameObject*> whiteMan, blackMan, whiteKing, blackKing;
    engine::GameObject* glowEffect = nullptr;
    engine::Sprite* boardRenderer = nullptr;
    std::vector<const Image*> boardSprite;  // by theme
    engine::GameObject* pausePopUp = nullptr;
    engine::TextLabel* playerPointText = nullptr;
    engine::TextLabel* opponentPointsText = nullptr;
    engine::TextLabel* undoText = nullptr;
    engine::TextLabel* undoNText = nullptr;
    engine::Button* undoButton = nullptr;
    engine::GameObject* rewardedPrompt = nullptr;
    MatchHint* hint = nullptr;     // HINT beside UNDO and the hint on the board
    GameReview* review = nullptr;  // the game played over on the board
    engine::UiImage* profilePicture = nullptr;
    engine::TextLabel* playerName = nullptr;
    engine::UiImage* opponentPicture = nullptr;
    engine::TextLabel* opponentName = nullptr;
    const SoundClip* moveSound = nullptr;
    const SoundClip* pickSound = nullptr;
    const SoundClip* jumpSound = nullptr;
    const SoundClip* winSound = nullptr;
    const SoundClip* loseSound = nullptr;
    engine::GameObject* result = nullptr;  // the end panel; its image is the backdrop
    engine::GameObject* winImage = nullptr;
    engine::GameObject* loseImage = nullptr;
    engine::GameObject* tieImage = nullptr;
    engine::RectTransform* resultBox = nullptr;
    engine::GameObject* LevelUpText = nullptr;
    engine::TextLabel* ExpEarnedText = nullptr;
    engine::Button* resultButton = nullptr;
    engine::GameObject* opponentOfferedDraw = nullptr;
    engine::GameObject* opponentRejectedTie = nullptr;
    engine::Button* offerTieButton = nullptr;
    std::vector<engine::UiImage*> OpponentStars;
    const Image* StarSprite = nullptr;
    engine::GameObject* removedStoneHighlight = nullptr;  // template of the capture glow
    // The board explaining itself: a ring round the selected piece, a glow of its
    // own for the pieces that must capture, each side's last turn marked, a message
    // (and a soft sound) for a tap the board turns down, and whose turn it is.
    engine::GameObject* selectionRing = nullptr;
    const Image* squareGlow = nullptr;
    const Image* mustCaptureGlow = nullptr;
    LastTurnMarks* lastTurnMarks = nullptr;
    SquareNumbers* squareNumbers = nullptr;
    BoardMessage* boardMessage = nullptr;
    const SoundClip* refuseSound = nullptr;
    engine::GameObject* playerTurnText = nullptr;
    engine::GameObject* opponentThinkingText = nullptr;
    // The end panel: why the match ended, a short summary, the final board seen
    // with the panel put aside, and a new match at once.
    engine::TextLabel* resultReasonText = nullptr;
    engine::TextLabel* summaryText = nullptr;
    engine::GameObject* showResultButton = nullptr;  // brings the put-aside panel back
    engine::GameObject* surrenderConfirm = nullptr;  // SURRENDER asks first
    // Side areas for captured pieces, world units, above and below the board. On a
    // screen wider than high the board takes the whole height and the areas go
    // beside it, under the opponent's bar on the left and over the player's on
    // the right (sideArea).
    float houseLeftX = -3.5f, houseRightX = 3.5f;
    float pHouseBotY = -5.2f, pHouseTopY = -4.7f;
    float oHouseBotY = 4.7f, oHouseTopY = 5.2f;

    // --- Tunables ---------------------------------------------------------------------
    float expectedRatio = 0.5625f;  // 9:16, the reference shape of the camera fit
    float width = 4.1625f;          // half-width of the view: the board and a margin
    // On a screen wider than high: the room kept beside the board on each side for a
    // player's bar and side area, in world units.
    float sideColumn = 3.6f;
    float moveDuration = 1.0f;  // seconds per slide; also the end panel's slide
    float waitDuration = 0.5f;  // pause before the computer's turn and at the start
    int32_t tieMoveCount = 20;  // quiet moves before the computer offers a draw
    int32_t offerTieWait = 10;  // turns before the human may offer a draw again

    // --- State of the match -----------------------------------------------------------
    bool playerChoosesBlack = false;
    int32_t player = 0;
    int32_t opponent = 1;
    uint32_t theme = 0;
    engine::GameObject* playerMan = nullptr;
    engine::GameObject* opponentMan = nullptr;
    engine::GameObject* playerKing = nullptr;
    engine::GameObject* opponentKing = nullptr;
    Board board{};
    MenInfo menInfo{};
    std::array<std::array<engine::GameObject*, kStonesPerTeam>, kTeamCount>
        menList{};                                                                // [team][stone]
    std::array<std::array<engine::GameObject*, kBoardSize>, kBoardSize> glows{};  // [x][y]

    bool playerTurn = false;
    bool opponentTurn = false;
    bool collectingInfo = false;
    bool givingInfo = false;
    bool choosingStone = false;
    bool choosingCell = false;
    bool multipleJumping = false;
    bool movingStone = false;
    int32_t stoneMoving = kNone;
    CellCoord originInt;
    CellCoord destinationInt;
    engine::Vec2 moveOrigin;
    engine::Vec2 moveDestination;
    float moveTiming = 0;
    bool canMove = false;
    bool mandatoryMove = false;
    bool playerFirstMove = true;
    bool undone = false;
    int32_t inputX = 0;
    int32_t inputY = 0;
    int32_t opponentStonesTaken = 0;  // the computer's pieces the human has taken
    int32_t playerStonesTaken = 0;    // the human's pieces the computer has taken
    bool showingUI = false;
    // The very list the profile stores (prevGameMoveHist), so the profile always
    // holds the live history.
    MoveHistory* moveHistory = nullptr;
    AIact aIact;
    engine::SoundPlayer* audioSource = nullptr;
    bool waiting = false;
    float waitTimer = 0;
    engine::Vec2 resultBoxOffsetMin;
    engine::Vec2 resultBoxOffsetMax;
    bool gameEnd = false;
    int32_t emptyTurnCount = 0;
    int32_t offerTieTurnCount = 0;
    int32_t _expEarned = 0;
    float _expMultiplier = 0;
    bool _isSurrendered = false;

    // Every turn since the match began, kept beside the stored match.
    MatchRecord record;
    DrawReason drawnBy = DrawReason::None;

    // Two people take turns on this board: `player` is the side at the bottom,
    // `opponent` the side at the top, and each plays its turns by tapping as the
    // human does against the computer (two_players.cpp).
    bool twoPlayers = false;
    // The screen shows a game pasted in the main menu, and no match (pasted_review.cpp).
    bool reviewingPasted = false;
    // The message of the draw-offer panel, which names the players between two.
    engine::TextLabel* drawOfferMessage = nullptr;

    // Set once the result is settled. The end panel then stays up for good: no other
    // panel closing can wake the turn loop again.
    bool matchSettled = false;
    // Called after every move applied to the live grids (tools and tests check the
    // position there).
    std::function<void(const Move&)> moveApplied;

    // --- Lifecycle ----------------------------------------------------------------
    void Start() override;
    void Update(float dt) override;  // the frame step
    // The pauses, slides, the computer's turn and the end panel move; the human
    // choosing a piece or a square, or a panel over the board, waits for input.
    double nextChangeIn() const override;
    // The app going to the background (a reload or a close begins so): the stored
    // match's record takes the time played since it was stored.
    void OnApplicationPause(bool paused) override;
    // A rotation or a resized window: the camera and background fit the new screen
    // and the captured pieces move with their side areas; the match goes on as it
    // was, mid-slide, with a piece chosen or a panel open (screen_turn.cpp).
    void OnScreenResize() override;

    // --- Setup (setup.cpp) ----------------------------------------------------------
    void updatePoints();
    void adjustCam();
    void adjustBGImage();
    // Where the captured pieces of a side lie: the computer's, taken by the human,
    // or the human's.
    engine::Rect sideArea(bool computerPieces) const;
    // Slides and the computer's pause at the chosen game speed: moveDuration and
    // waitDuration as the layout set them are the normal pace, scaled from then on.
    void applyGameSpeed();
    // An integer in min..max from one random float of the engine.
    int32_t randomInt(int32_t min, int32_t max);
    Sides sides() const { return {player, opponent}; }
    // The team whose pieces the taps move now: always the human's against the
    // computer, the side to move between two players.
    int32_t mover() const { return twoPlayers && opponentTurn ? opponent : player; }
    // A turn played by tapping is under way (the human's, or either side's between two).
    bool tappingTurn() const { return playerTurn || (twoPlayers && opponentTurn); }

    // --- Turn loop (turn_loop.cpp) --------------------------------------------------
    bool canMoveToInputPosition() const;

    // --- Undo and the unfinished game (undo.cpp) --------------------------------------
    void UndoButtonClick();
    void undo();
    void UpdateUndo();
    void OpenRewardedPrompt();
    void CloseRewardedPrompt();
    void UndoAdsReward() override;
    void RewardedAvailabilityChanged() override;
    void savePreviousGame();

    // --- Match end, draws and rewards (match_end.cpp) ---------------------------------
    void gameWin();
    void gameLose();
    void gameDraw();
    void CheckLevelCondition();
    void opponentOffersDraw();
    void PlayerAcceptTie();
    void PlayerRejectTie();
    void PlayerOfferTie();
    void OpponentRejectOK();
    void SurrenderGame();
    // The result as PDN writes it, the first figure White's: "1-0", "0-1", "1/2-1/2";
    // "*" while the match is played.
    std::string pdnResult() const;
    // The drawn-game rules of English draughts, checked after every turn.
    void checkDrawRules();
    void SurrenderButtonClick();
    void CancelSurrenderClick();

    // --- Board input and highlights (board_input.cpp) -------------------------------
    bool handleInput();
    void Highlight(int32_t i);
    void removeHighlight(int32_t i);
    void moveHighlight(int32_t i);
    void removeMoveHighlight(int32_t i);

    // --- The pause panel (pause_panel.cpp) ------------------------------------------
    // Whether the match may stop now for the pause panel (or the back key's leaving).
    bool canPause() const;
    // Clears showingUI for the turn loop (unless the match is over) and remembers the
    // frame, so the tap that closed a panel cannot also play on the board.
    void resumeTurnLoop();
    void MenuButtonClick();
    void PopUpResumeButtonClick();

    // --- The end panel (end_panel.cpp) ----------------------------------------------
    void LookAtBoardClick();
    void ShowResultClick();
    void PlayAgainClick();
    // CONTINUE, and the back key over the end panel: to the menu.
    void ResultContinueClick();

    // --- Leaving the match (leaving_match.cpp) --------------------------------------
    void SaveAndChangeToMenuScene();
    void ChangeToMenuScene();
    void ShowInterstitial();

    // World centre of a square: one unit per square, the board centred on the origin.
    static engine::Vec2 squareCentre(CellCoord square) {
        return {static_cast<float>(square.x) - 3.5f, static_cast<float>(square.y) - 3.5f};
    }

  private:
    // The view adjustCam last fitted, which the side areas are laid out for.
    struct FittedView {
        bool sideways = false;
        float halfWidth = 0;
        float halfHeight = 0;
    } fittedView_;
    enum class Result { Win, Lose, Draw };

    // two_players.cpp
    void chooseTwoPlayerSides();
    void setUpTwoPlayerGame();
    void showTwoPlayerNames();
    // With the option on, the board turns half round for the top side's turns, so
    // the side to move always plays up the screen; the bars follow their sides.
    void turnBoardToMover();
    bool viewTurned() const;
    void handOverTurn();
    void settleTwoPlayers(Result outcome);
    void endBlockedTwoPlayerTurn();
    void surrenderTwoPlayerTurn();
    void offerDrawToOtherPlayer();
    std::string twoPlayerReasonWords(Result outcome) const;
    // Against each other the result is the bottom side's: Win when it won.
    Result resultAgainst(int32_t losingTeam) const {
        return losingTeam == player ? Result::Lose : Result::Win;
    }
    std::optional<MatchRecord> resumedGame_;
    // The undo history of a game between two players: one turn to a group. The
    // profile's history belongs to the computer match it stores.
    MoveHistory twoPlayerHistory_;

    // end_panel.cpp: leaving a finished match is a moment to ask for the
    // reminders' leave (the device asks it once ever).
    void askReminderLeave();

    // pasted_review.cpp
    void startPastedReview();

    // setup.cpp
    void showDifficultyStars();
    void showPlayers();
    void chooseTemplates();
    bool resumablePosition() const;
    void resumeStoredMatch();
    void startNewMatch();
    void resumeRecord();
    void createPieceObjects();
    void createSquareHighlights();
    void showSquareNumbers();
    engine::GameObject* pieceTemplate(int32_t team, bool king) const;
    float normalMoveDuration_ = -1;  // -1 until the first applyGameSpeed
    float normalWaitDuration_ = -1;

    // turn_loop.cpp
    void humanStage(float dt);
    void computerStage(float dt);
    void collectHumanInfo();
    void giveHumanInfo();
    void chooseHumanStone();
    void chooseNextJump();
    void advanceSlide(int32_t team, float dt);
    void beginSlide(int32_t team, const Move& move);
    void placeMovedStone(int32_t team);
    void applyHumanMove();
    void continueHumanChain();
    void endHumanTurn();
    void startComputerTurn();
    void checkComputerDrawOffer();
    void applyComputerMove();
    void takeHumanStone(int32_t stone);
    void endComputerTurn(const Move& last);
    void countCompletedTurn();
    bool selectable(const Stone& piece) const;
    void highlightSelectable(bool show);
    void playEffect(const SoundClip* clip);
    void refuseTap(const char* messageKey);
    void refuseEmptySquare();
    void recordMove(const Move& move);
    void finishTurn();
    // The moves of the turn being played, for the marks and the record.
    std::vector<Move> currentTurn_;

    // undo.cpp
    void takeBackShown(const Move& move);
    void hideHumanHighlights();
    // The record as savePreviousGame last stored it: its moves lead to the position
    // the profile holds, so only its time may be brought up to date later.
    std::optional<MatchRecord> storedRecord_;

    // match_end.cpp
    void settle(Result outcome);
    bool anyMove(int32_t team) const;
    void clearStoredHistory();
    void sendResultEvents(Result outcome);
    void showSummary(Result outcome);
    std::string resultReasonWords(Result outcome) const;
    std::string drawReasonWords() const;
    bool hasPieces(int32_t team) const;
    bool agreedDraw_ = false;
    std::optional<Result> settledAs_;

    // board_input.cpp
    void setSlideLevel(int32_t team, int32_t stone, bool sliding);
    void showCrowning(int32_t team, int32_t stone);
    void showCapture(int32_t team, int32_t stone);
    engine::Vec3 layInSideArea(int32_t team, int32_t stone, int32_t takenBefore);
    void showTargets(int32_t i, bool show);
    void setGlow(int32_t x, int32_t y, bool show, const Image* picture = nullptr);
    void showSelectionRing(bool show);
    void showTurnIndicator();
    void markTurnsFromHistory();

    // pause_panel.cpp
    // The frame a panel last closed in; handleInput ignores taps of that frame.
    uint64_t panelClosedFrame = UINT64_MAX;

    // end_panel.cpp
    void advanceEndPanel(float dt);

    // leaving_match.cpp
    // The interstitial advert of leaving the match, then `next`: the advert plays
    // whenever one is loaded, and `next` runs at once when none is.
    void showInterstitialThen(std::function<void(engine::Engine&)> next);
};
