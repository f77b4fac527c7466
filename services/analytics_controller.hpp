#pragma once
// The one process-wide object that starts the analytics SDK and offers one send
// operation per event kind. Every AnalyticsController object that starts
// initialises the SDK and sends the design event "START", also a later copy that
// is about to remove itself, so "START" counts the screens that carry one.
//
// Two sentinels of the send operations: a design value of exactly -1 means no
// value, a progression score of exactly -1 means no score; an empty progression
// part means that part is absent (see SendProgressionEvent).
//
// Most senders talk to the SDK directly, through sendDesignEventToSdk; a few go
// through the controller:
//   sendDesignEventToSdk("Undone");
//   AnalyticsController::Instance()->SendDesignEvent("PrivacyPolicy:Accepted", -1);
// Sdk() and Instance() are null while no analytics object exists (a test that
// builds a screen without the service objects); such a send is simply skipped.

#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/services/analytics_sdk.hpp"

class AnalyticsController : public engine::Controller {
  public:
    static inline AnalyticsController* _instance = nullptr;
    static AnalyticsController* Instance() { return _instance; }
    // The SDK of the process-wide instance, or null.
    static AnalyticsSdk* Sdk();

    AnalyticsSdk* sdk = nullptr;  // set by the layout

    void SendDesignEvent(const std::string& name, float value);
    // Three parts when prog3 is not empty (prog2 may then be empty), else two
    // when prog2 is not empty, else one.
    void SendProgressionEvent(ProgressionStatus progression, const std::string& prog1,
                              const std::string& prog2, const std::string& prog3, int32_t score);
    void SendBusinessEvent(const std::string& currency, int32_t amount, const std::string& itemType,
                           const std::string& itemId, const std::string& cartType);
    void SendResourcesEvent(ResourceFlow flow, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& id);
    void SendErrorEvent(ErrorSeverity severity, const std::string& message);

    // Claims the instance early, so the objects woken with it can send.
    void Awake() override;
    // Keeps the first copy (a later one goes at the end of the frame), then
    // initialises the SDK and sends "START".
    void Start() override;
};

// A design event straight to the SDK, with or without a value; skipped while no
// analytics object exists.
void sendDesignEventToSdk(const std::string& name);
void sendDesignEventToSdk(const std::string& name, float value);
