#pragma once
// The persistent service objects and the backends behind them.
//
// addServiceObjects creates, in the scene being laid out, the objects that live
// for the whole app: "AudioManager" (with the looping music), "AdsController",
// "AnalyticsController", "NotificationController" and, when the backends carry
// a house advert network, "AdCardCanvas", which shows its advert cards above
// every screen and runs the network each frame. The loading screen's layout
// calls it; any later layout may call it too (its copies remove themselves).
//
// The backends are owned outside the engine and must outlive it:
//   DesktopServices services(engine.random());      // the game on the desktop
//   ScriptedServices services;                      // tests: scripted fake + recorder
//   engine.addScene(0, "Loader", [&](engine::Scene& s) {
//       addServiceObjects(s, services.backends());
//       layoutLoader(s);
//   });

#include <string>

#include "platform/random.hpp"
#include "platform/services/ad_mediation.hpp"
#include "platform/services/analytics_json_lines.hpp"
#include "platform/services/analytics_recorder.hpp"
#include "platform/services/desktop_notification_service.hpp"
#include "platform/services/house_ad_network.hpp"
#include "platform/services/scripted_ad_mediation.hpp"

namespace engine {
class Scene;
}

struct ServiceBackends {
    AdMediation* ads = nullptr;
    AnalyticsSdk* analytics = nullptr;
    NotificationService* notifications = nullptr;
    // Set when `ads` is the house network: its cards need a canvas and a pump.
    HouseAdNetwork* houseAds = nullptr;
};

void addServiceObjects(engine::Scene& scene, const ServiceBackends& backends);

// The desktop: the house advert network, the JSON Lines event log and the
// reminder file, both in the storage folder. Reminders that fell due while the
// game was closed are delivered when this is made. The browser build hands the
// reminders on to its service worker through `relay`, which must outlive this.
class DesktopServices {
  public:
    explicit DesktopServices(RandomSource& random, HouseAdSettings settings = {},
                             NotificationRelay* relay = nullptr);
    ServiceBackends backends();

    HouseAdNetwork ads;
    JsonLinesAnalytics analytics;
    DesktopNotificationService notifications;
};

// Tests: a scripted advert SDK the test drives, an in-memory event recorder and
// the reminder file at `notificationsPath` (empty: in the storage folder).
class ScriptedServices {
  public:
    explicit ScriptedServices(std::string notificationsPath = {});
    ServiceBackends backends();

    ScriptedAdMediation ads;
    AnalyticsRecorder analytics;
    DesktopNotificationService notifications;
};
