#pragma once

#include <string>

class GameObject;

/// The options popup's Export and Import in the browser: the same document and checks as the
/// command line's `save export` and `save import`, through a download and a file chooser.
namespace WebSaveTransfer {

/// Saves the records, then downloads them as the export document.
void Export(GameObject* popup);
/// Opens the page's file chooser; the chosen file comes back through Import.
void ChooseFile();
/// Imports a document's text: refused with a floating tip (the store untouched) when any member
/// is unreadable or out of range; otherwise both records are replaced, the replaced ones kept,
/// and the game boots again from the cover with the imported player.
void Import(const std::string& text);

}  // namespace WebSaveTransfer
