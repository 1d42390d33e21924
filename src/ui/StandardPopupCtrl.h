#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

class GameObject;
class Text;

using StandardPopupDelegate = std::function<void()>;

/// The popup with a title, a content text and a confirm button. Its opener sets the texts and
/// the confirmed work, which ends by closing the popup.
class StandardPopupCtrl : public Component {
  public:
    Text* Title = nullptr;              ///< observed
    Text* Content = nullptr;            ///< observed
    Text* ConfirmText = nullptr;        ///< observed
    GameObject* CloseButton = nullptr;  ///< observed; hidden on a modal popup
    /// The confirmed work; may be empty.
    StandardPopupDelegate OnConfirm;

    /// Makes the popup from its template with title and content and pushes it on the stack (animated in,
    /// over the default mask). A modal popup is answered only by its confirm, so it shows no close
    /// button. Null, with nothing shown, without the template or the stack.
    static StandardPopupCtrl* Open(const std::string& title, const std::string& content, bool modal);

    void Start() override;

    void Init(const std::string& title, const std::string& content);
    /// Runs OnConfirm when set; neither plays a sound nor closes the popup.
    void Confirm();
    /// Plays "UI_Click" and pops this popup from the stack.
    void Close();
};
