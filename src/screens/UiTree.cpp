/*
 * Turns the live interface into a JSON tree and prints such a tree as indented text. Describe()
 * starts at the scene roots that carry a Canvas and calls the other Describe for each, which
 * recurses through the children and extends the path by one name a level. Print reads only the
 * JSON, so it works on a stored tree as well, as long as every node has the keys that Describe
 * writes.
 */
#include "screens/UiTree.h"

#include <ostream>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/PointerEvents.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/PopupRootCtrl.h"

namespace {

/// Whether a press on the shown object reaches something: an interactable button, or pointer
/// hooks (the HUD's counters explain themselves while pressed, a press beside a popup closes it).
/// A popup's own frame has a hook too, but it only keeps the press from closing the popup.
bool Pressable(const GameObject& object) {
    // A button keeps its own state when a page above it is hidden, so the test has to cover the
    // whole chain of parents.
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    const auto* button = object.GetComponent<Button>();
    if (button != nullptr && button->Interactable()) {
        return true;
    }
    // A popup is recognised by its place: a direct child of the object with PopupRootCtrl. Deeper
    // objects with hooks inside a popup still count as pressable.
    const GameObject* parent = object.Parent();
    const bool popupFrame = parent != nullptr && parent->GetComponent<PopupRootCtrl>() != nullptr;
    return object.GetComponent<PointerEvents>() != nullptr && !popupFrame;
}

// The node is const, so reading a key that is missing is not allowed; path, shown, pressable, text
// and children must all be there.
void PrintObject(const nlohmann::ordered_json& node, int32_t depth, std::ostream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node["path"].get<std::string>() << "  "
        << (node["shown"].get<bool>() ? "shown" : "hidden");
    if (node["pressable"].get<bool>()) {
        out << "  pressable";
    }
    // Null means the object has no Text at all. A Text that is empty still prints, as a pair of
    // quotes with nothing between them.
    if (!node["text"].is_null()) {
        std::string text;
        // Line breaks are escaped to keep one object on one line; other characters, quotes
        // included, go out unchanged.
        for (char c : node["text"].get<std::string>()) {
            text += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        out << "  \"" << text << '"';
    }
    out << '\n';
    for (const auto& child : node["children"]) {
        PrintObject(child, depth + 1, out);
    }
}

}  // namespace

nlohmann::ordered_json UiTree::Describe() {
    nlohmann::ordered_json roots = nlohmann::ordered_json::array();
    // Ordinary roots come first, then the persistent ones, so the output order is stable for a
    // given scene.
    for (bool persistent : {false, true}) {
        for (const auto& root : SceneManager::Roots(persistent)) {
            if (!root->IsDestroyed() && root->GetComponent<Canvas>() != nullptr) {
                roots.push_back(Describe(*root, root->Name()));
            }
        }
    }
    return roots;
}

// Siblings with the same name get the same path, since only names are joined: a child "Close" of
// "Canvas/PopupRoot" becomes "Canvas/PopupRoot/Close".
nlohmann::ordered_json UiTree::Describe(const GameObject& object, const std::string& path) {
    nlohmann::ordered_json node;
    node["path"] = path;
    node["shown"] = object.ActiveInHierarchy();
    node["pressable"] = Pressable(object);
    const auto* text = object.GetComponent<Text>();
    node["text"] = text != nullptr ? nlohmann::ordered_json(text->Value()) : nlohmann::ordered_json();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const auto& child : object.Children()) {
        // Destroyed children can still be in the list, so they are skipped here, as destroyed
        // roots are above.
        if (!child->IsDestroyed()) {
            children.push_back(Describe(*child, path + "/" + child->Name()));
        }
    }
    // An object without children gets an empty array, not null, so readers can loop over it
    // without a check.
    node["children"] = std::move(children);
    return node;
}

void UiTree::Print(const nlohmann::ordered_json& tree, std::ostream& out) {
    for (const auto& root : tree) {
        PrintObject(root, 0, out);
    }
}
