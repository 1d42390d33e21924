#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

/// Told when its object's own transform is written, so a physics body can follow it.
class TransformObserver {
  public:
    virtual ~TransformObserver() = default;
    virtual void OnTransformChanged() = 0;
};

/// A node of the scene: name, layer, tag, active flag, transform, children and components.
/// Objects are owned by their parent (top-level objects by the scene); they are made with
/// Create() and ended with Destroy(), never deleted by their users.
class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// A new active object under parent (top level of the current scene when parent is null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Ends the object and its children: disabled at once, deleted at the end of the tick or frame.
    static void Destroy(GameObject* object);
    /// Keeps a top-level object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// The first active top-level object of that name, or null.
    static GameObject* FindRoot(std::string_view name);
    /// An object by its path of names from a top-level object ("Canvas/Pages/Shop"), or null.
    static GameObject* FindPath(std::string_view path);

    const std::string& Name() const { return _name; }
    void Name(std::string name) { _name = std::move(name); }
    int32_t Layer() const { return _layer; }
    void Layer(int32_t layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void Tag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    /// Counts the changes of ActiveInHierarchy: a pooled object handed out again is not the one
    /// a report taken before its despawn was about.
    uint32_t Activations() const { return _activations; }

    GameObject* Parent() const { return _parent; }
    /// The top-most ancestor (this object when it has no parent).
    GameObject* Root();
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    /// A child by name, or a descendant by a relative path of names ("Inner/Icon"); null if absent.
    GameObject* Find(std::string_view path) const;
    /// Moves this object under parent (top level when null). With worldPositionStays the world
    /// position, rotation and scale are kept; otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    void SetAsLastSibling();
    size_t SiblingIndex() const;
    /// The names from the top-level object down to this one, joined by '/'.
    std::string Path() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void LocalPosition(Vector3 position);
    /// Rotation about z, in degrees.
    float LocalRotation() const { return _localRotation; }
    void LocalRotation(float degrees);
    Vector3 LocalScale() const { return _localScale; }
    void LocalScale(Vector3 scale);
    /// World position, rotation and scale, through the parent chain.
    Vector3 Position() const;
    void Position(Vector3 position);
    float Rotation() const;
    void Rotation(float degrees);
    Vector3 LossyScale() const;
    /// A point in this object's space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// The world direction of the local y axis.
    Vector2 Up() const;
    /// A parent's world pose as SetPoseFromPhysics reads it, kept for the next object with the
    /// same parent: a physics step poses many siblings in a row.
    struct ParentPose {
        const GameObject* parent = nullptr;  ///< whose pose this is; null for none yet (observed)
        Vector3 position;
        float rotation = 0.0f;
        Vector2 turnBack{1.0f, 0.0f};  ///< cosine and sine of the turn by -rotation
        Vector3 scale;
        float z = 0.0f;
    };
    /// Sets the world position and rotation from physics without notifying the observer. pose
    /// holds the parent's pose of the last call, worked out again when the parent differs.
    void SetPoseFromPhysics(Vector2 position, float degrees, ParentPose& pose);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first T on this object or a descendant (depth first, in child order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (includeInactive || child->_activeSelf) {
                if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// The first T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->_parent) {
            if (auto* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
        for (const auto& child : _children) {
            if (includeInactive || child->_activeSelf) {
                child->GetComponentsInChildren<T>(out, includeInactive);
            }
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// A component the renderer draws or reads, with what it is (observed; owned by the object).
    struct DrawnComponent {
        Drawable kind = Drawable::None;
        Component* component = nullptr;
    };
    /// The components of this object that are not Drawable::None, in component order: the
    /// renderer walks these each frame instead of asking every component for its type.
    const std::vector<DrawnComponent>& Drawables() const { return _drawables; }
    /// The first component of that kind, or null: a lookup without asking for types.
    Component* Drawn(Drawable kind) const {
        for (const DrawnComponent& drawn : _drawables) {
            if (drawn.kind == kind) {
                return drawn.component;
            }
        }
        return nullptr;
    }

    /// The physics side that follows this object's transform (observed; set by the physics layer).
    void Observer(TransformObserver* observer) { _observer = observer; }
    TransformObserver* Observer() const { return _observer; }

  private:
    friend class GameLoop;
    friend class ObjectPool;
    friend class SceneManager;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void NotifyTransformChanged();
    /// Position().z alone: physics moves objects in the plane and keeps their depth.
    float PositionZ() const;
    std::vector<std::unique_ptr<GameObject>>& OwnerList();
    void MarkDestroyed();

    std::string _name;
    std::string _tag;
    int32_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _persistent = false;
    uint32_t _activations = 0;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<DrawnComponent> _drawables;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    TransformObserver* _observer = nullptr;
    /// Where the object pool files this object, plus one; 0 when it never did. The pool checks
    /// the slot still names this object before it trusts it.
    uint32_t _poolSlot = 0;
};
