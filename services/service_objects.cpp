#include "services/service_objects.hpp"

#include "platform/device.hpp"
#include "platform/engine/engine.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/house_ad_card.hpp"
#include "services/notification_controller.hpp"

namespace {

// The music player's controller goes on first: it wakes first and, with music
// off, keeps the source from ever starting; a surplus copy goes before its source wakes.
void addAudioManager(engine::Scene& scene) {
    engine::GameObject* object = scene.create("AudioManager");
    auto* manager = object->add<AudioManager>();
    auto* source = object->add<engine::SoundPlayer>();
    source->clip = scene.engine().assets().sound("music");
    source->loop = true;
    source->playOnAwake = true;
    manager->audioSource = source;
}

}  // namespace

void addServiceObjects(engine::Scene& scene, const ServiceBackends& backends) {
    addAudioManager(scene);
    scene.create("AdsController")->add<AdsController>()->sdk = backends.ads;
    scene.create("AnalyticsController")->add<AnalyticsController>()->sdk = backends.analytics;
    scene.create("NotificationController")->add<NotificationController>()->service =
        backends.notifications;
    if (backends.houseAds) buildHouseAdCard(scene, *backends.houseAds);
}

// The desktop has no system tray to raise a reminder while the game is closed;
// the reminders whose time came meanwhile are delivered (logged) when it starts.
// A relay (the browser's service worker) may have raised some of them already:
// the service has dropped those by now.
DesktopServices::DesktopServices(RandomSource& random, HouseAdSettings settings,
                                 NotificationRelay* relay)
    : ads(random, nullptr, std::move(settings)), notifications({}, relay) {
    notifications.deliverDue(device().localTicks());
}

ServiceBackends DesktopServices::backends() {
    return {&ads, &analytics, &notifications, &ads};
}

ScriptedServices::ScriptedServices(std::string notificationsPath)
    : notifications(std::move(notificationsPath)) {}

ServiceBackends ScriptedServices::backends() {
    return {&ads, &analytics, &notifications, nullptr};
}
