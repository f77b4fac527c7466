/*
 * Builds small screens without a display, draws a frame of each and checks which rules of the
 * audit find fault with it. A case's layout function fills a canvas and a panel; rulesFound runs
 * the frame, hands its draw list to the audit and returns the names of the rules broken, which are
 * compared in order with those expected. Sound layouts stand beside faulty ones that differ by
 * little, so a rule that is too strict fails as surely as one that is too lax. Objects made later
 * are drawn over earlier ones, and several cases depend on that.
 */
#include "platform/engine/ui_audit.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/fonts.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/engine/layout.hpp"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

constexpr engine::Color kPanel{0.9f, 0.85f, 0.7f, 1};
constexpr engine::Color kButton{0.2f, 0.6f, 0.3f, 1};
// Partly clear, so what lies beneath is still drawn but dimmed; the cases use it as the shade
// behind a modal.
constexpr engine::Color kShade{0, 0, 0, 0.6f};

// A panel in the middle of a 1080 x 1920 screen, for the case to fill; or of a
// phone on its side, on a canvas that turns with it or not.
struct AuditCase {
    const char* what;
    // Gets the canvas as well as the panel, because a shade or a pop-up has to cover the whole
    // screen and not just the panel.
    std::function<void(GameObject* canvas, GameObject* panel)> layout;
    std::vector<std::string> rules;  // the findings' rules, in order; none for a sound layout
    int width = 1080, height = 1920;
    bool canvasTurns = false;
};

// Returns one name for each finding, repeats included, so a fault reported twice does not pass for
// one.
std::vector<std::string> rulesFound(const AuditCase& c, const std::vector<engine::UiRule>& rules) {
    // Must come before the frame is drawn, since the labels need the fonts to be laid out.
    content::provideFonts();
    engine::HeadlessDriver driver(c.width, c.height);
    // The case is captured by reference, which holds because the driver is local and ends before
    // the caller's case does.
    driver.engine().addScene(0, "Case", [&c](engine::Scene& scene) {
        GameObject* canvas = scene.createCanvas();
        canvas->get<engine::Canvas>()->turnsSideways = c.canvasTurns;
        // The panel has no picture but an opaque colour, so it counts as the surface the texts sit
        // on. Positions in the cases are measured from its 800 by 600 box.
        GameObject* panel =
            ui::image(canvas, "Panel", ui::at({0.5f, 0.5f}, {0, 0}, {800, 600}), nullptr, kPanel)
                ->gameObject();
        c.layout(canvas, panel);
    });
    driver.engine().loadScene(0);
    // A frame has to run before there is a draw list of the loaded scene to audit.
    driver.step();
    std::vector<std::string> found;
    for (const engine::UiFinding& f : engine::auditFrame(driver.drawList(), rules))
        found.push_back(f.rule);
    return found;
}

TEST(UiAudit, EachRuleFindsItsFaultAndNothingInASoundLayout) {
    const AuditCase cases[] = {
        {"a caption on a button, a heading on the panel",
         [](GameObject*, GameObject* panel) {
             ui::label(panel, "Heading", ui::at({0.5f, 1}, {0, -80}, {600, 100}), "STATISTICS", 60);
             engine::Button* b =
                 ui::button(panel, "Play", ui::at({0.5f, 0}, {0, 120}, {400, 150}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             // The insets of 40 and 16 leave a text box of 320 by 118 inside the 400 by 150
             // button, clear of its ends.
             ui::label(b->gameObject(), "Text", ui::corners({0, 0}, {1, 1}, {40, 16}, {-40, -16}),
                       "PLAY", 54);
         },
         {}},
        {"a box running off the panel",
         [](GameObject*, GameObject* panel) {
             // The last argument sets the pivot on the left edge, so the box runs from 500 to 1100
             // across a panel 800 wide.
             ui::label(panel, "Name", ui::at({0, 0.5f}, {500, 0}, {600, 100}, {0, 0.5f}),
                       "Alexander", 54)
                 ->wrap = false;
         },
         {"text off the surface it sits on"}},
        {"a caption reaching a button's rounded ends",
         [](GameObject*, GameObject* panel) {
             engine::Button* b =
                 ui::button(panel, "Help", ui::at({0.5f, 0.5f}, {0, 0}, {400, 150}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             // A margin of 4 gives the text 392 of the button's 400 units: inside its rectangle,
             // but too near the ends to be on its face.
             ui::label(b->gameObject(), "Text", ui::stretch(4), "HOW TO PLAY HOW", 54)->wrap =
                 false;
         },
         {"text off the surface it sits on"}},
        {"a heading under a close button",
         [](GameObject*, GameObject* panel) {
             ui::label(panel, "Title", ui::at({0.5f, 1}, {0, -60}, {700, 100}), "OUT OF UNDOS", 72)
                 ->bold = true;
             // The button takes the last 140 units of the panel's width, from 660 on, while the
             // title's box reaches 750. It is made after the title and so covers it, which is why
             // one overlap breaks two rules.
             ui::button(panel, "Close", ui::at({1, 1}, {-70, -70}, {140, 140}), nullptr)
                 ->get<engine::UiImage>()
                 ->color = kButton;
         },
         {"text over another control", "text partly hidden"}},
        {"a name over a caption",
         [](GameObject*, GameObject* panel) {
             // Measured from the panel's middle, this box spans -350 to 150 and the next one -50
             // to 250, so they share 200 units.
             ui::label(panel, "Name", ui::at({0.5f, 0.5f}, {-100, 0}, {500, 100}), "Montgomery", 54)
                 ->wrap = false;
             ui::label(panel, "Level", ui::at({0.5f, 0.5f}, {100, 0}, {300, 100}), "LEVEL", 54)
                 ->wrap = false;
         },
         {"texts overlap"}},
        {"a control smaller than a thumb",
         [](GameObject*, GameObject* panel) {
             // Only the width is short: a press area 132 high passes in a later case, while 128
             // here does not.
             ui::button(panel, "Arrow", ui::at({0.5f, 0.5f}, {0, 0}, {128, 140}), nullptr)
                 ->get<engine::UiImage>()
                 ->color = kButton;
         },
         {"control too small to tap"}},
        {"two buttons side by side whose tap areas overlap",
         [](GameObject*, GameObject* panel) {
             // At 105 either side of the middle and 220 wide, the buttons span -215 to 5 and -5 to
             // 215, an overlap of 10.
             for (float x : {-105.0f, 105.0f})
                 ui::button(panel, "Choice", ui::at({0.5f, 0.5f}, {x, 0}, {220, 140}), nullptr)
                     ->get<engine::UiImage>()
                     ->color = kButton;
         },
         {"tap areas overlap"}},
        {"a clear tap area reaching past a small face, up to its neighbour's",
         [](GameObject*, GameObject* panel) {
             // These areas span -140 to 0 and 0 to 140: they touch without overlapping, which is
             // allowed.
             for (float x : {-70.0f, 70.0f}) {
                 engine::Button* b =
                     ui::button(panel, "Arrow", ui::at({0.5f, 0.5f}, {x, 0}, {140, 140}), nullptr);
                 // Fully clear, so the button still takes taps but shows nothing; the face drawn
                 // inside it is only 80 by 80. The size that counts is that of the press area.
                 b->get<engine::UiImage>()->color = {1, 1, 1, 0};
                 ui::image(b->gameObject(), "Face", ui::stretch(30), nullptr, kButton);
             }
         },
         {}},
        {"a bar's small name and count wholly hidden under a button laid over the bar",
         [](GameObject*, GameObject* panel) {
             ui::label(panel, "Name", ui::at({0.5f, 0.5f}, {-100, 0}, {300, 80}), "Montgomery", 30);
             ui::label(panel, "Count", ui::at({0.5f, 0.5f}, {100, 0}, {200, 80}), "11", 60);
             // Made last and 600 by 200, it covers both labels entirely. Neither the small size of
             // the name nor the overlap of the two boxes is reported, as nobody can see them.
             engine::Button* b =
                 ui::button(panel, "ShowResult", ui::at({0.5f, 0.5f}, {0, 0}, {600, 200}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             ui::label(b->gameObject(), "Text", ui::stretch(40), "SHOW RESULT", 54);
         },
         {}},
        {"a message below the readable size over a modal's shade; what the shade quiets is not "
         "read",
         [](GameObject* canvas, GameObject* panel) {
             // The same size as the message below, yet a single finding is expected: this one lies
             // under the shade and is not meant to be read.
             ui::label(panel, "Hidden", ui::at({0.5f, 0.5f}, {0, -100}, {600, 100}), "Captured",
                       30);
             ui::image(canvas, "Shade", ui::stretch(), nullptr, kShade);
             ui::label(canvas, "Message", ui::at({0.5f, 0.5f}, {0, 0}, {600, 100}), "Paused", 30);
         },
         {"text too small to read"}},
        {"a clear press area smaller than a thumb over a drawn switch",
         [](GameObject*, GameObject* panel) {
             ui::image(panel, "Track", ui::at({0.5f, 0.5f}, {0, 0}, {190, 130}), nullptr, kButton);
             // The press area is 86 high over a track 130 high. The drawn track does not make up
             // for it, because it takes no taps.
             ui::button(panel, "Switch", ui::at({0.5f, 0.5f}, {0, 0}, {190, 86}), nullptr)
                 ->get<engine::UiImage>()
                 ->color = {1, 1, 1, 0};
         },
         {"control too small to tap"}},
        {"a small switch under a clear press area of a thumb's size",
         [](GameObject*, GameObject* panel) {
             ui::image(panel, "Track", ui::at({0.5f, 0.5f}, {0, 0}, {190, 86}), nullptr, kButton);
             // The reverse of the case before: the drawn track is 86 high, but the clear area over
             // it is 240 by 132 and large enough.
             ui::button(panel, "Switch", ui::at({0.5f, 0.5f}, {0, 0}, {240, 132}), nullptr)
                 ->get<engine::UiImage>()
                 ->color = {1, 1, 1, 0};
         },
         {}},
        {"a faded caption on a faded button",
         [](GameObject*, GameObject* panel) {
             engine::Button* b =
                 ui::button(panel, "Medium", ui::at({0.5f, 0.5f}, {0, 0}, {300, 140}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             // The tint fades the button to 0.55, and the caption on it is expected to be judged
             // faint along with it.
             b->normalTint = {1, 1, 1, 0.55f};
             ui::label(b->gameObject(), "Text", ui::stretch(40), "MEDIUM", 40);
         },
         {"text too faint"}},
        {"a darkened button with a white caption is readable",
         [](GameObject*, GameObject* panel) {
             engine::Button* b =
                 ui::button(panel, "Claim", ui::at({0.5f, 0.5f}, {0, 0}, {300, 140}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             // A button that can't be pressed is darkened, not faded, so its caption keeps enough
             // contrast.
             b->interactable = false;
             ui::label(b->gameObject(), "Text", ui::stretch(40), "CLAIM", 40);
         },
         {}},
        {"a caption in small letters, and one shown in capitals",
         [](GameObject*, GameObject* panel) {
             for (float x : {-200.0f, 200.0f}) {
                 engine::Button* b =
                     ui::button(panel, "Use", ui::at({0.5f, 0.5f}, {x, 0}, {300, 140}), nullptr);
                 b->get<engine::UiImage>()->color = kButton;
                 // Only the right-hand button turns capitals on. Both hold the text "Use", so the
                 // single finding shows that the rule judges what is drawn and not what is stored.
                 ui::label(b->gameObject(), "Text", ui::stretch(40), "Use", 40)->upperCase = x > 0;
             }
         },
         {"button caption not in capitals"}},
        {"a heading peeking out on both sides of a banner over a shade",
         [](GameObject* canvas, GameObject* panel) {
             ui::label(panel, "Title", ui::at({0.5f, 0.5f}, {0, 0}, {760, 140}), "CHECKERS", 120);
             GameObject* shade =
                 ui::image(canvas, "Shade", ui::stretch(), nullptr, kShade)->gameObject();
             // The heading's box is 760 wide and the banner 300, both centred, so the heading
             // shows on both sides and looks broken by the banner.
             ui::image(shade, "Banner", ui::at({0.5f, 0.5f}, {0, 0}, {300, 130}), nullptr, kPanel);
         },
         {"text partly hidden"}},
        // The same heading under a pop-up that covers its one side: what peeks
        // out past the pop-up's edge is the screen beneath, meant to be hidden.
        {"a heading under a pop-up, with a narrower switch of the pop-up over it",
         [](GameObject* canvas, GameObject* panel) {
             ui::label(panel, "Title", ui::at({0.5f, 0.5f}, {0, 0}, {760, 140}), "CHECKERS", 120);
             GameObject* shade =
                 ui::image(canvas, "Shade", ui::stretch(), nullptr, kShade)->gameObject();
             // Spans -550 to 150 from the middle, so it covers the heading's left side and leaves
             // the right one showing.
             GameObject* popup =
                 ui::image(shade, "PopUp", ui::at({0.5f, 0.5f}, {-200, 0}, {700, 400}), nullptr,
                           kPanel)
                     ->gameObject();
             // Placed 250 right of the pop-up's middle, the track spans -45 to 145 on the screen,
             // inside the pop-up's edge at 150. Taken alone it would look like a banner with
             // heading on both sides; the pop-up beneath it must be taken into account.
             ui::image(popup, "Track", ui::at({0.5f, 0.5f}, {250, 0}, {190, 86}), nullptr, kButton);
         },
         {}},
        {"a button half past the screen's edge",
         [](GameObject* canvas, GameObject*) {
             // Centred on the screen's right edge, so 150 of its 300 units are outside. The
             // caption is centred there too, hence a finding for each.
             engine::Button* b =
                 ui::button(canvas, "Next", ui::at({1, 0.5f}, {0, 0}, {300, 140}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             ui::label(b->gameObject(), "Text", ui::stretch(40), "NEXT", 40);
         },
         {"text off the screen", "control off the screen"}},
        // The thumb and the eyes are the same when the phone is turned over: a
        // layout for an upright screen, shrunk to fit the height of one on its
        // side, is too small to tap and to read; turned with the screen it is not.
        {"an upright layout shrunk on a phone on its side",
         [](GameObject*, GameObject* panel) {
             // The same button and caption as in the next case; only the canvas setting differs,
             // so the two findings come from the scaling. The screen is 2532 by 1170 pixels.
             engine::Button* b =
                 ui::button(panel, "Play", ui::at({0.5f, 0}, {0, 120}, {400, 140}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             ui::label(b->gameObject(), "Text", ui::stretch(30), "PLAY", 46);
         },
         {"control too small to tap", "text too small to read"},
         844 * 3,
         390 * 3},
        {"the same layout on a canvas turned with the phone",
         [](GameObject*, GameObject* panel) {
             engine::Button* b =
                 ui::button(panel, "Play", ui::at({0.5f, 0}, {0, 120}, {400, 140}), nullptr);
             b->get<engine::UiImage>()->color = kButton;
             ui::label(b->gameObject(), "Text", ui::stretch(30), "PLAY", 46);
         },
         {},
         844 * 3,
         390 * 3,
         true},
    };
    // The lists must be equal, so an unexpected finding fails a case just as a missing one does.
    for (const AuditCase& c : cases)
        EXPECT_EQ(rulesFound(c, engine::standardUiRules()), c.rules) << c.what;
}

TEST(UiAudit, TextsCutShortAreFoundOnlyWhenAsked) {
    const AuditCase cut{"a caption cut with an ellipsis",
                        [](GameObject*, GameObject* panel) {
                            // With wrapping off, the caption can't go on to a second line of its
                            // 120 by 60 box, and has to be shortened.
                            ui::label(panel, "Caption", ui::at({0.5f, 0.5f}, {0, 0}, {120, 60}),
                                      "PLAYED AND WON", 40)
                                ->wrap = false;
                        },
                        {}};
    // The standard rules accept a shortened text; the rule that reports it has to be passed by
    // name, as below.
    EXPECT_TRUE(rulesFound(cut, engine::standardUiRules()).empty());
    // Given this rule alone, the audit reports nothing else, so the result is exactly one finding.
    EXPECT_EQ(rulesFound(cut, {engine::textsCutShort()}),
              std::vector<std::string>{"text cut short"});
}

}  // namespace
