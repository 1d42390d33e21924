#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class Image;
struct PointerEventData;

/// The stack of popup forms of the battle screen, with a dimming mask kept just below the top
/// form. Its object is active exactly while the stack holds a form. Forms are observed while in
/// the stack and destroyed when popped.
class PopupRootCtrl : public Component {
  public:
    static constexpr Vector3 ANIM_START_SCALE{0.3f, 0.3f, 0.3f};
    static constexpr float ANIM_DURATION = 0.25f;
    static constexpr float DEFAULT_ALPHA = 0.25f;

    /// The full-screen image under the top form (observed; a child of the root object).
    Image* Mask = nullptr;

    PopupRootCtrl();
    ~PopupRootCtrl() override;

    /// The instance made last that still lives, or null.
    static PopupRootCtrl* Instance();

    /// Opens form on top; modal forms ignore taps on the mask; alpha is the mask's opacity while
    /// the form is on top; animator lets the form grow in.
    void PushForm(GameObject* form, bool modal, bool animator, float alpha);
    /// Pushes form, animated over the default mask, onto the screen's stack; with no stack (or
    /// no form) nothing is shown and the form is destroyed. True when it was pushed.
    static bool PushOrDiscard(GameObject* form, bool modal);
    /// Closes form wherever it is in the stack (nothing is removed when it is not there).
    void PopForm(GameObject* form);
    /// Closes the top form, if any.
    void PopForm();
    /// The top form, or null.
    GameObject* PeekForm() const;
    /// True when form's place in the stack plus one is the stack's size (so a form outside the
    /// stack counts as top only while the stack is empty).
    bool IsTop(const GameObject* form) const;
    bool IsEmpty() const { return _formList.empty(); }
    /// Takes the presses on a form so that they never reach the root.
    void PointerInside(const PointerEventData& data);
    /// A press on the mask: closes the top form unless it is modal.
    void PointerOutside(const PointerEventData& data);

  private:
    void SetupForm();

    std::vector<GameObject*> _formList;
    std::vector<bool> _modalList;
    std::vector<float> _alphaList;
};
