#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

class GameObject;

/// A map of the screen for script authors and bug reports: every object under the UI's top-level
/// objects (the canvas, with its open popups under Canvas/PopupRoot) with the path a script's
/// `click` takes, whether it is shown, whether a press does anything, and its text.
struct UiTree {
    /// The tree of every top-level object that holds UI (a canvas), in scene order.
    static nlohmann::ordered_json Describe();
    /// One object and everything under it; path is the object's own path.
    static nlohmann::ordered_json Describe(const GameObject& object, const std::string& path);
    /// One line per object, indented two spaces a level: its path, "shown" or "hidden",
    /// "pressable" when a press does something, and its text in quotes ("\n" for a line break).
    static void Print(const nlohmann::ordered_json& tree, std::ostream& out);
};
