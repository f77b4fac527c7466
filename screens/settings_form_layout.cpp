/*
 * Builds the shared profile form's objects under a panel's body and hands the form its pointers to
 * them. Each part sets its share of the SettingsForm references and wires its buttons or field
 * back to the form's handlers. Which avatars, name and tick are shown is left to startForm, so the
 * layout has to run before it. Heights are measured down from the body's top, the slots' offsets
 * from the carousel's middle.
 */
#include "screens/settings_form_layout.hpp"

#include <array>
#include <string>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "platform/engine/engine.hpp"
#include "screens/avatar_slider.hpp"
#include "screens/player_name.hpp"
#include "screens/screen_kit.hpp"
#include "screens/settings_form.hpp"

namespace {

namespace ui = engine::ui;

constexpr engine::Color kTickGreen{0.22f, 0.62f, 0.25f, 1};
constexpr engine::Color kSideSlotTint{1, 1, 1, 0.7f};

// The carousel: a 200-unit band at the top; the centre slot large, the side
// slots smaller and fainter, so a sliding picture grows or shrinks on its way.
constexpr float kCarouselTop = -10;
constexpr float kCarouselHeight = 200;
constexpr float kCentreSlot = 200;
constexpr float kSideSlot = 140;
// A side slot spans 165 to 305 units from the middle (235 less and plus half of 140), which leaves
// 65 clear beside the centre slot's edge at 100.
constexpr float kSideSlotX = 235;
constexpr float kArrowX = 366;
using ui::kThumb;
constexpr float kArrowSize = kThumb;
// These heights are centres. The 44-high name caption spans 218 to 262 below the top, just under
// the band's end at 210, and the 136-high field spans 264 to 400.
constexpr float kNameCaptionY = -240;
constexpr float kNameFieldY = -332;
constexpr float kChoiceY = -472;
// The 44-high choice captions end at 588, just inside kProfileFormHeight's 590; moving them down
// means raising that figure too.
constexpr float kChoiceCaptionY = -566;

engine::GameObject* slot(engine::GameObject* carousel, std::string name, float x, float size,
                         engine::Color tint) {
    engine::UiImage* image = ui::image(carousel, std::move(name),
                                       ui::at({0.5f, 0.5f}, {x, 0}, {size, size}), nullptr, tint);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image->gameObject();
}

// Has no picture or offsets of its own: slidePicture and Slide give them to each clone.
engine::GameObject* slideTemplate(engine::Scene& scene) {
    engine::GameObject* slide = scene.createTemplate("AvatarSlide");
    slide->add<engine::RectTransform>();
    auto* image = slide->add<engine::UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    slide->add<AvatarSlider>();
    return slide;
}

void layoutCarousel(engine::Scene& scene, engine::GameObject* body, SettingsForm* form) {
    // The arrows hang on the body, not the carousel, so the band's middle is worked out here: -10
    // - 200 / 2 = -110.
    const float middle = kCarouselTop - kCarouselHeight / 2;
    engine::GameObject* carousel =
        ui::element(body, "AvatarCarousel",
                    ui::at({0.5f, 1}, {0, kCarouselTop}, {872, kCarouselHeight}, {0.5f, 1}));
    form->Canvas = carousel;
    form->PreviousAvatar = slot(carousel, "PreviousAvatar", -kSideSlotX, kSideSlot, kSideSlotTint);
    form->NextAvatar = slot(carousel, "NextAvatar", kSideSlotX, kSideSlot, kSideSlotTint);
    form->CurrentAvatar = slot(carousel, "CurrentAvatar", 0, kCentreSlot, kit::kWhite);
    form->slideTemplate = slideTemplate(scene);
    kit::iconButton(body, "PreviousAvatarButton",
                    ui::at({0.5f, 1}, {-kArrowX, middle}, {kArrowSize, kArrowSize}),
                    "icon_arrow_left", [form] { form->PreviousAvatarButtonCheck(); });
    kit::iconButton(body, "NextAvatarButton",
                    ui::at({0.5f, 1}, {kArrowX, middle}, {kArrowSize, kArrowSize}),
                    "icon_arrow_right", [form] { form->NextAvatarButtonCheck(); });
}

void layoutNameField(engine::GameObject* body, SettingsForm* form) {
    kit::text(body, "NameCaption", ui::at({0.5f, 1}, {0, kNameCaptionY}, {640, 44}),
              texts::text("profile.name"), kit::Style::Caption)
        ->bold = true;
    engine::InputField* field =
        kit::nameField(body, "NameInput", ui::at({0.5f, 1}, {0, kNameFieldY}, {640, 136}),
                       texts::text("profile.name_placeholder"));
    form->nameInput = field;
    form->inputText = field->textLabel;
    form->placeHolderText = field->placeholder;
    // The handler ignores its argument because GetPlayerName reads nameInput itself, so nameInput
    // must be set by the time an edit ends.
    field->onEndEdit = [form](const std::string&) { form->GetPlayerName(); };
}

engine::GameObject* piece(engine::GameObject* parent, std::string name, const ui::Placement& where,
                          const std::string& picture) {
    engine::UiImage* image =
        ui::image(parent, std::move(name), where, parent->engine().assets().picture(picture));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image->gameObject();
}

// White, black, and a random colour shown as one man of each.
void layoutColourChoice(engine::GameObject* body, SettingsForm* form) {
    struct Choice {
        const char* name;
        const char* caption;
    };
    // The place in this table is the stored choice itself: ChoiceButtonCheck, colorTicks and the
    // reported event all take 0 as white, 1 as black and 2 as random.
    static constexpr std::array<Choice, 3> kChoices = {{{"WhiteChoice", "profile.white"},
                                                        {"BlackChoice", "profile.black"},
                                                        {"RandomChoice", "profile.random"}}};
    engine::Assets& assets = body->engine().assets();
    for (int i = 0; i < 3; ++i) {
        const float x = -240.0f + 240.0f * static_cast<float>(i);
        engine::Button* choice =
            ui::button(body, kChoices[i].name, ui::at({0.5f, 1}, {x, kChoiceY}, {kThumb, kThumb}),
                       nullptr, [form, i] { form->ChoiceButtonCheck(i); });
        engine::UiImage* face = choice->get<engine::UiImage>();
        face->preserveAspect = true;
        if (i < 2) {
            face->picture = assets.picture(content::pieceName(0, i == 1, false));
        } else {
            // The button's own image stays, fully transparent, to take the tap. The two men over
            // it are shifted 20 sideways and 14 up or down in opposite directions, so both can be
            // seen.
            face->color = {1, 1, 1, 0};
            piece(choice->gameObject(), "White", ui::at({0.5f, 0.5f}, {-20, 14}, {86, 86}),
                  content::pieceName(0, false, false));
            piece(choice->gameObject(), "Black", ui::at({0.5f, 0.5f}, {20, -14}, {86, 86}),
                  content::pieceName(0, true, false));
        }
        kit::text(body, std::string(kChoices[i].name) + "Caption",
                  ui::at({0.5f, 1}, {x, kChoiceCaptionY}, {220, 44}),
                  texts::text(kChoices[i].caption), kit::Style::Caption)
            ->bold = true;
        engine::UiImage* tick =
            ui::image(choice->gameObject(), std::string(kChoices[i].name) + "Tick",
                      ui::at({1, 1}, {0, 0}, {60, 60}), assets.picture("icon_tick"), kTickGreen);
        tick->raycastTarget = false;
        // No tick is hidden here; showTick, called from startForm, leaves just the chosen one.
        form->colorTicks[i] = tick->gameObject();
    }
}

}  // namespace

void layoutProfileForm(engine::Scene& scene, engine::GameObject* body, SettingsForm* form) {
    layoutCarousel(scene, body, form);
    layoutNameField(body, form);
    layoutColourChoice(body, form);
}
