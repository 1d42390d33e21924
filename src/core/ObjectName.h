/*
 * Names the object templates as C string constants, so a typing error in a name fails to compile.
 * Compare them by content, since == on two of these pointers compares addresses.
 */
#pragma once

/// Object templates made through AssetManager::Instantiate.
namespace ObjectName {
inline constexpr const char* BallDetailPopup = "BallDetailPopup";
inline constexpr const char* ConfigurationPopup = "ConfigurationPopup";
inline constexpr const char* EvolutionDetailPopup = "EvolutionDetailPopup";
inline constexpr const char* FloatingTips = "FloatingTips";
inline constexpr const char* ManualPopup = "ManualPopup";
inline constexpr const char* PopupRoot = "PopupRoot";
inline constexpr const char* StandardPopup = "StandardPopup";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* FeaturePrompt = "FeaturePrompt";
}  // namespace ObjectName
