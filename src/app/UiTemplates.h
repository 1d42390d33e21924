#pragma once

/// Registers the shared screen templates: "PopupRoot" (the popup stack with its full-screen
/// mask), "StandardPopup", "FloatingTips", "FeaturePrompt", the world-space "Coin" and the frame
/// of "ConfigurationPopup" (title and close button). Registering again replaces them, so a later
/// registration of a full "ConfigurationPopup" wins.
void RegisterUiTemplates();
