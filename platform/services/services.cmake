# Build settings of the platform services, included by platform/CMakeLists.txt
# once the services library exists.

find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(checkers_platform_services PRIVATE nlohmann_json::nlohmann_json)

# The app's account with the advert mediation service. The desktop's house
# network takes any value; a phone build sets the real identifiers here.
set(CHECKERS_AD_APP_ID "house-app" CACHE STRING "Application id of the advert mediation account")
set(CHECKERS_AD_INTERSTITIAL_ZONE "house-interstitial" CACHE STRING "Interstitial zone id of the advert mediation account")
set(CHECKERS_AD_REWARDED_ZONE "house-rewarded" CACHE STRING "Rewarded video zone id of the advert mediation account")
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/services/ad_account.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "CHECKERS_AD_APP_ID=\"${CHECKERS_AD_APP_ID}\""
    "CHECKERS_AD_INTERSTITIAL_ZONE=\"${CHECKERS_AD_INTERSTITIAL_ZONE}\""
    "CHECKERS_AD_REWARDED_ZONE=\"${CHECKERS_AD_REWARDED_ZONE}\"")
