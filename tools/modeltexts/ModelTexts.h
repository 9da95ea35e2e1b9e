#pragma once

#include <optional>
#include <string>
#include <string_view>

// The camera models as the documents list them (manual pages, help page,
// desktop entry, AppStream metadata, package description), written from the
// model tables (CameraModels, CameraBodies, ModelCommands): each form has a
// key, and a document template names it as {{models:KEY}}.
namespace ModelTexts {

// The text of the form `key`, or nothing for an unknown key. Besides the
// forms of the camera models, "sony:FIELD[:PLACE]:STYLE" lists the Sony
// bodies whose block 0x9050 keeps FIELD (count, mechanical-frames, second,
// third, serial, unpublished) at PLACE ("0x3A"), in roff (en, fr) or
// Markdown (md); nothing when no body does.
std::optional<std::string> Form(std::string_view key);

// `text` with every {{models:KEY}} replaced by its form; the first unknown
// key in `unknownKey` and nothing when one is unknown.
std::optional<std::string> Filled(std::string_view text, std::string& unknownKey);

}  // namespace ModelTexts
