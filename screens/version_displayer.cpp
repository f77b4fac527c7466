/*
 * Fills the label once, on waking, and does nothing without a label.
 */
#include "screens/version_displayer.hpp"

#include "platform/device.hpp"
#include "platform/engine/game_object.hpp"

void VersionDisplayer::Awake() {
    _versionText = get<engine::TextLabel>();
    if (_versionText) _versionText->text = "v" + device().version();
}
