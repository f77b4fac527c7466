#pragma once
// The part of the layout the settings and profile setup screens share: the
// avatar carousel with its arrows, the name field and the three colour
// choices, laid out from the top of a panel's body, kProfileFormHeight tall
// and up to 872 wide.

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

class SettingsForm;

inline constexpr float kProfileFormHeight = 590;

void layoutProfileForm(engine::Scene& scene, engine::GameObject* body, SettingsForm* form);
