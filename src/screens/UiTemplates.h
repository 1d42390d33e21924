#pragma once

/// Registers the shared screen templates: "PopupRoot" (the popup stack with its full-screen
/// mask), "StandardPopup", "FloatingTips", "FeaturePrompt" and the world-space "Coin".
/// Registering again replaces them.
void RegisterUiTemplates();
