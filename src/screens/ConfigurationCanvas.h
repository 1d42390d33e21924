#pragma once

/// The options popup's template "ConfigurationPopup".
///
/// Object paths, once it is open (for `click PATH` in scripts and for tests):
///   Canvas/PopupRoot/ConfigurationPopup                 the popup (ConfigurationCtrl)
///   .../ConfigurationPopup/Title                        its title
///   .../ConfigurationPopup/Sound | Light                the two switches, each with a "Label"
///   .../ConfigurationPopup/Notation | Effects | FrameRate  the comfort switches, each with a "Label"
///   .../ConfigurationPopup/Language/Prev | Next         the language pager's buttons
///   .../ConfigurationPopup/Language/Label               the language paged to
///   .../ConfigurationPopup/Restore                      restore the game (asks first)
///   .../ConfigurationPopup/Version                      the version label
///   .../ConfigurationPopup/Close                        close button with its "Label"
namespace ConfigurationCanvas {

/// Registers "ConfigurationPopup"; registering again replaces it.
void RegisterTemplates();

}  // namespace ConfigurationCanvas
