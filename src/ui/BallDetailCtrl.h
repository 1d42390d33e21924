#pragma once

#include <string>

#include "platform/Component.h"

class BallTableData;
class Image;
class Launcher;
class Text;

/// The popup that explains one ball kind: its picture, name and description, and its speed,
/// power and number owned with the talents' share.
class BallDetailCtrl : public Component {
  public:
    /// The widgets of the popup (observed; the popup's object tree owns them).
    Image* Photo = nullptr;
    Text* NameText = nullptr;
    Text* DescText = nullptr;
    Text* SpeedText = nullptr;
    Text* PowerText = nullptr;
    Text* NumberText = nullptr;
    Text* CloseText = nullptr;

    void Start() override;

    /// Fills the popup for the kind of launcher.
    void Init(const Launcher& launcher);
    /// The kind's description in the current language, with the value its skill adds.
    static std::string Description(const BallTableData& data);
    /// Plays "UI_Click" and pops this popup from the stack.
    void Close();
};
