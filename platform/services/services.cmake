# Build settings of the platform services, included by platform/CMakeLists.txt
# once the services library exists.

find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(checkers_platform_services PRIVATE nlohmann_json::nlohmann_json)

# The app's account with the advert mediation service: an application and two
# zones per store, each a 36-character identifier. The desktop's house network
# takes any value; a phone build sets the real identifiers here.
set(checkers_ad_ids "")
foreach(id APP_ID_ANDROID APP_ID_IOS INTERSTITIAL_ZONE_ANDROID INTERSTITIAL_ZONE_IOS
        REWARDED_ZONE_ANDROID REWARDED_ZONE_IOS)
    string(MD5 placeholder "checkers-${id}")
    string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
           placeholder "${placeholder}")
    set(CHECKERS_AD_${id} "${placeholder}" CACHE STRING "Advert mediation account: ${id}")
    if(NOT CHECKERS_AD_${id} MATCHES "^[0-9a-fA-F]+(-[0-9a-fA-F]+)*$")
        message(FATAL_ERROR "CHECKERS_AD_${id} must be a hexadecimal identifier")
    endif()
    string(APPEND checkers_ad_ids "    \"${CHECKERS_AD_${id}}\",\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/ad_account_ids.inc
     CONTENT "// Written by services.cmake from the build's settings.\n${checkers_ad_ids}")
target_include_directories(checkers_platform_services PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
