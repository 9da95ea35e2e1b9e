#pragma once

#include <optional>
#include <string>
#include <string_view>

// The camera models as the documents list them (manual pages, help page,
// desktop entry, AppStream metadata, package description), written from the
// model tables (CameraModels, CameraBodies, ModelCommands): each form has a
// key, and a document template names it as {{models:KEY}}.
namespace ModelTexts {

// The text of the form `key`, or nothing for an unknown key.
std::optional<std::string> Form(std::string_view key);

// `text` with every {{models:KEY}} replaced by its form; the first unknown
// key in `unknownKey` and nothing when one is unknown.
std::optional<std::string> Filled(std::string_view text, std::string& unknownKey);

}  // namespace ModelTexts
