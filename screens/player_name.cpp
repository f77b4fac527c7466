#include "screens/player_name.hpp"

#include "platform/engine/input_field.hpp"

// The name field's own typing rule, so a shown name and a typed one agree
// character for character.
std::string safePlayerName(std::string_view name) {
    engine::InputField field;
    field.characterLimit = kPlayerNameLimit;
    field.type(name);
    return field.text;
}
