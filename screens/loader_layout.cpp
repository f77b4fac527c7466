// The loading screen: the game's title over the menu background while the
// profile loads, and the objects that live for the whole app, created here so
// that they exist before the main menu starts. The loader comes before the
// service objects: it loads the profile when it wakes, and the music player,
// waking after it, must see the saved music switch, not the default.

#include "content/content.hpp"
#include "content/texts.hpp"
#include "profile/preferences.hpp"
#include "screens/game_language.hpp"
#include "screens/loader.hpp"
#include "screens/progress_store_object.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "services/service_objects.hpp"

namespace {

namespace ui = engine::ui;

// Content draws the men among the avatars at the even numbers.
bool avatarShowsMan(int index) {
    return index % 2 == 0;
}

void layoutLoadingCard(engine::GameObject* canvas) {
    engine::UiImage* logo = ui::image(canvas, "Logo", ui::at({0.5f, 0.5f}, {0, 200}, {460, 460}),
                                      canvas->engine().assets().picture("store_0"));
    logo->preserveAspect = true;
    engine::TextLabel* title =
        kit::text(canvas, "Title", ui::at({0.5f, 0.5f}, {0, -140}, {1000, 160}),
                  texts::text("loader.title"), kit::Style::Number);
    title->fontSize = 130;
    title->color = kit::kCream;
    kit::text(canvas, "Status", ui::at({0.5f, 0}, {0, 260}, {800, 80}),
              texts::text("loader.status"), kit::Style::OnDark);
}

}  // namespace

// The preferences are read first: they say which language the first text is in.
void layoutLoader(engine::Scene& scene, const ServiceBackends& backends) {
    Preferences::Load();
    applyPlayerLanguage();
    scene.create("UltimateScript")->add<ProgressStoreObject>();
    auto* loader = scene.create("Loader")->add<Loader>();
    engine::Assets& assets = scene.engine().assets();
    for (int i = 0; i < content::kAvatarCount; ++i) {
        loader->avatarsToLoad.push_back(assets.picture("avatar_" + std::to_string(i)));
        loader->isMale.push_back(avatarShowsMan(i));
    }
    addServiceObjects(scene, backends);
    layoutLoadingCard(kit::screenCanvas(scene));
}
