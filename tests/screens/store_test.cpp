// The theme store driven through its buttons: the lock rule by level and by
// price, paging with its wrap and its slide frame by frame, equipping (saved,
// reported, gold untouched), the events on leaving and the back key.

#include <gmock/gmock.h>

#include <variant>

#include "screen_fixture.hpp"
#include "screens/store_controller.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counted after a tap has returned. The tap already runs the first frame of the slide, so this
// many more always carry it past its end.
constexpr int kSlideFrames = 30;  // half a second

// Adds the Store scene and starts at the menu, but leaves entering the store to each test, because
// the player's data has to be in place before open() loads the scene.
class StoreTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine().addScene(3, "Store", layoutStore);
        startAtMenu();
    }

    // The level is set before the load because the theme locks depend on it, and the analytics are
    // cleared so that designs() holds this visit's events alone. A failed ASSERT returns from this
    // helper only, not from the calling test.
    void open(int32_t level = 1) {
        store().PlayerLevel = level;
        services->analytics.clear();
        engine().loadScene("Store");
        driver->step();
        ASSERT_EQ(engine().sceneName(), "Store");
    }
    StoreController& shop() { return *engine().findComponent<StoreController>(); }

    // Keeps the order of the events and drops those of other kinds, so a test can compare the
    // complete list, repeats included.
    std::vector<DesignEvent> designs() const {
        std::vector<DesignEvent> found;
        for (const AnalyticsEvent& event : services->analytics.events())
            if (const auto* design = std::get_if<DesignEvent>(&event)) found.push_back(*design);
        return found;
    }
    // Taps an arrow and lets the slide finish.
    void page(const char* arrow) {
        tap(arrow);
        driver->step(kSlideFrames);
    }
    // What the action button says: the price text of a locked theme, else the use text.
    std::string buttonText() {
        return shown("PriceText") ? shop().priceText->text : shop().useText->text;
    }
    bool buttonEnabled() { return shop().BuyButton->interactable; }
    // Sideways distance of the card from its resting place: negative to the left, positive to the
    // right, zero at rest.
    float itemShift() {
        return shop().ItemImage->gameObject()->rect()->offsetMin.x - shop().itemOffsetMin.x;
    }
    // Cards are compared by address, so a match means the store shows the registry's own picture
    // for that theme.
    const Image* card(int theme) { return engine().assets().picture(content::storeName(theme)); }
};

TEST_F(StoreTest, ThemesOpenByLevelAndShowTheLevelTheyNeed) {
    struct Case {
        int32_t level;
        std::vector<std::string> texts;
        std::vector<bool> enabled;
    };
    // The levels sit on both sides of a threshold: 4 and 5 for the second theme, 49 and 50 for the
    // last. Level -3 shows that the first theme stays open even below zero.
    const Case cases[] = {
        {-3, {"Equipped", "LEVEL 5", "LEVEL 20", "LEVEL 50"}, {true, false, false, false}},
        {4, {"Equipped", "LEVEL 5", "LEVEL 20", "LEVEL 50"}, {true, false, false, false}},
        {5, {"Equipped", "Use", "LEVEL 20", "LEVEL 50"}, {true, true, false, false}},
        {49, {"Equipped", "Use", "Use", "LEVEL 50"}, {true, true, true, false}},
        {50, {"Equipped", "Use", "Use", "Use"}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        std::vector<std::string> texts;
        std::vector<bool> enabled;
        // One page per theme makes a full round, so the last page wraps from theme 3 to theme 0,
        // which the itemIndex check after the loop confirms.
        for (uint32_t theme = 0; theme < StoreController::kThemes; ++theme) {
            texts.push_back(buttonText());
            enabled.push_back(buttonEnabled());
            // Exactly one of the two texts may be active; buttonText() depends on it when it picks
            // which one to read.
            EXPECT_NE(shown("PriceText"), shop().useText->gameObject()->activeSelf());
            page("NextButton");
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(shop().itemIndex, 0u);
    }
}

// A price entry of zero (a profile restored from its file may hold one) opens
// the theme at any level.
TEST_F(StoreTest, AFreeThemeIsOpenAtAnyLevel) {
    // The zero goes through a save, a reset to defaults and a load, so the store sees a price that
    // came from the file. At level 1 theme 1 still asks for level 5, while theme 2, which
    // otherwise needs level 20, can be used.
    PlayerController::themePrices[2] = 0;
    PlayerController::SavePlayer();
    PlayerController::assignDefaults();
    ASSERT_TRUE(PlayerController::LoadPlayer());
    open(1);
    page("NextButton");
    EXPECT_EQ(buttonText(), "LEVEL 5");
    page("NextButton");
    EXPECT_EQ(buttonText(), "Use");
    EXPECT_TRUE(buttonEnabled());
}

TEST_F(StoreTest, EveryVisitOpensOnTheFirstThemeWithThePlayersCard) {
    // The equipped board differs from the first theme on purpose: the store still opens on theme
    // 0, and its button says Use, not Equipped.
    PlayerController::currentBoard = 2;
    PlayerController::playerName = "Ada";
    PlayerController::avatarIndex = 5;
    open(23);
    EXPECT_EQ(shop().itemIndex, 0u);
    EXPECT_EQ(shop().ItemImage->picture, card(0));
    EXPECT_EQ(buttonText(), "Use");
    EXPECT_EQ(shop().StoreBuyImage->picture, shop().buyImage);
    EXPECT_EQ(shop().playerMoney->text, "Level 23");
    EXPECT_EQ(shop().PlayerName->text, "Ada");
    EXPECT_EQ(shop().profilePicture->picture, PlayerController::avatars[5]);
}

TEST_F(StoreTest, PagingWrapsAtBothEnds) {
    open(50);
    page("PreviousButton");
    EXPECT_EQ(shop().itemIndex, 3u);
    EXPECT_EQ(shop().ItemImage->picture, card(3));
    page("NextButton");
    EXPECT_EQ(shop().itemIndex, 0u);
    EXPECT_EQ(shop().ItemImage->picture, card(0));
}

TEST_F(StoreTest, ASecondArrowDuringASlideIsIgnored) {
    open(50);
    tap("NextButton");
    tap("NextButton");
    tap("PreviousButton");
    driver->step(kSlideFrames);
    EXPECT_EQ(shop().itemIndex, 1u);
    EXPECT_EQ(shop().ItemImage->picture, card(1));
    EXPECT_FALSE(shop().changingItem);
}

// Forward, the card leaves to the left and comes back from the right, swapped
// halfway; backward, the other way round. The button changes at once.
TEST_F(StoreTest, TheCardSlidesFrameByFrame) {
    struct Case {
        const char* arrow;
        float sign;
        int theme;
    };
    for (const Case& c : {Case{"NextButton", 1, 1}, Case{"PreviousButton", -1, 3}}) {
        SCOPED_TRACE(c.arrow);
        // Level 4 keeps themes 1 and 3 locked, so the button shows a level for either arrow: 5
        // going forward, 50 going backward.
        open(4);
        const float width = shop().CanvasRect->width();
        ASSERT_FLOAT_EQ(width, 1080);
        tap(c.arrow);     // the press, then the release that starts the slide and its first frame
        driver->step(6);  // 7 frames: 0.117 s, in the first half
        // Half a slide, 0.25 s, covers one canvas width. After 7 frames the card has gone 0.1167 /
        // 0.25 = 0.467 of 1080, about 504 units, to the left for the next arrow.
        EXPECT_NEAR(itemShift(), -c.sign * width * (7.0f / 60) / 0.25f, 1);
        EXPECT_EQ(shop().ItemImage->picture, card(0));
        EXPECT_EQ(buttonText(), "LEVEL " + std::to_string(PlayerController::themeLevels[c.theme]));

        driver->step(15);  // 22 frames: 0.367 s, coming back
        // 22 frames are 0.3667 s, so 0.1167 s of the second half has passed and 0.533 of the width
        // is left: about 576 units, on the side opposite to the one the card left by.
        EXPECT_NEAR(itemShift(), c.sign * width * (1 - (22.0f / 60 - 0.25f) / 0.25f), 1);
        EXPECT_EQ(shop().ItemImage->picture, card(c.theme));

        driver->step(10);
        EXPECT_FALSE(shop().changingItem);
        EXPECT_EQ(shop().ItemImage->gameObject()->rect()->offsetMin, shop().itemOffsetMin);
        EXPECT_EQ(shop().ItemImage->gameObject()->rect()->offsetMax, shop().itemOffsetMax);
    }
}

TEST_F(StoreTest, AFrameLongerThanTheSlideStillSwapsTheCard) {
    open(50);
    // Called directly because a tap would run frames of normal length first. The single frame of
    // 0.8 s then passes both the swap at 0.25 s and the end at 0.5 s.
    shop().nextItem();
    driver->setFrameTime(0.8f);
    driver->step();
    EXPECT_FALSE(shop().changingItem);
    EXPECT_EQ(shop().ItemImage->picture, card(1));
    EXPECT_EQ(shop().ItemImage->gameObject()->rect()->offsetMin, shop().itemOffsetMin);
}

TEST_F(StoreTest, EquippingSavesReportsAndLeavesTheGold) {
    PlayerController::money = 1234;
    open(5);
    page("NextButton");
    tap("BuyButton");
    EXPECT_EQ(PlayerController::currentBoard, 1u);
    EXPECT_EQ(buttonText(), "Equipped");
    EXPECT_EQ(shop().StoreBuyImage->picture, shop().useImage);
    tap("BuyButton");  // again on the equipped theme: the same once more
    EXPECT_THAT(designs(), ElementsAre(DesignEvent{"Item 1 Equipped", std::nullopt},
                                       DesignEvent{"Item 1 Equipped", std::nullopt}));
    EXPECT_EQ(PlayerController::money, 1234u);

    page("PreviousButton");
    EXPECT_EQ(buttonText(), "Use");
    EXPECT_EQ(shop().StoreBuyImage->picture, shop().buyImage);

    // Memory is put back to the defaults first, so the board and gold checked next have to come
    // from the saved file.
    PlayerController::assignDefaults();
    ASSERT_TRUE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::currentBoard, 1u);
    EXPECT_EQ(PlayerController::money, 1234u);
}

TEST_F(StoreTest, ALockedThemeCannotBeEquipped) {
    open(4);
    page("NextButton");
    ASSERT_TRUE(driver->tapOn("BuyButton"));
    driver->step(2);
    // The tap tries the disabled button and this call goes round it, so the handler itself must
    // refuse a locked theme too: no equipping, no event and no saved file.
    shop().CheckBuyButton();
    EXPECT_EQ(PlayerController::currentBoard, 0u);
    EXPECT_THAT(designs(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(PlayerController::path.str()));
}

TEST_F(StoreTest, BackKeyReturnsQuietlyAndBackButtonReports) {
    open();
    driver->pressKey(engine::Key::Escape);
    driver->step();
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    EXPECT_THAT(designs(), IsEmpty());

    // Opening again clears the events, so the list below holds just what the button reported on
    // this second visit.
    open();
    tap("BackButton");
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    EXPECT_THAT(designs(), ElementsAre(DesignEvent{"ChangeToMenuFromStore", std::nullopt}));
}

}  // namespace
