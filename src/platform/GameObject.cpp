/*
 * Keeps the tree of objects, in which a parent owns its children and SceneManager's two lists own
 * the roots. Poses are stored relative to the parent, and world values are worked out by walking
 * up the chain at each call. The active state is stored instead: a change runs down the tree and
 * wakes or notifies components through GameLoop. Destroying marks a subtree at once and leaves the
 * deletion to the loop's queue.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/GameLoop.h"
#include "platform/SceneManager.h"

namespace {

/// Cosine and sine of a turn by degrees.
Vector2 TurnOf(float degrees) {
    float radians = degrees * DEG2RAD;
    // Most objects are not turned: cos(±0) is 1 and sin(±0) is the same zero, so the products
    // in Turn come out as the library would make them, without its call.
    float c = radians == 0.0f ? 1.0f : std::cos(radians);
    float s = radians == 0.0f ? radians : std::sin(radians);
    return {c, s};
}

// turn holds a cosine and a sine: (1, 0) by a quarter turn (0, 1) gives (0, 1).
Vector2 Turn(Vector2 v, Vector2 turn) {
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

Vector2 Rotate(Vector2 v, float degrees) {
    return Turn(v, TurnOf(degrees));
}

/// A world point into the frame at origin with that scale, turned back by turnBack.
Vector3 IntoFrame(Vector3 world, Vector3 origin, Vector2 turnBack, Vector3 scale) {
    // Undoes TransformPoint in reverse order: shift, turn, scale. World (3, 2) with origin (1, 2),
    // a frame turned 90 degrees and scale 2: the offset (2, 0) turns back to (0, -2) and divides
    // to (0, -1).
    Vector2 turned = Turn({world.x - origin.x, world.y - origin.y}, turnBack);
    // A zero scale has no inverse; 0 keeps infinities and NaN out of the pose.
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(turned.x, scale.x), divide(turned.y, scale.y), divide(world.z - origin.z, scale.z)};
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so their colliders leave a body that still exists.
    _children.clear();
    _drawables.clear();
    // Popped one by one so the last attached is destroyed first, an order clear() would not
    // promise.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->_parent = parent;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
    } else {
        SceneManager::Roots(false).push_back(std::move(object));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->_destroyed) {
        return;
    }
    // OnDisable handlers run inside this call; the object itself lives on until FlushDestroyed.
    object->MarkDestroyed();
    GameLoop::QueueDestroy(object);
}

void GameObject::MarkDestroyed() {
    _destroyed = true;
    bool wasActive = _activeInHierarchy;
    _activeInHierarchy = false;
    if (wasActive) {
        ++_activations;
        for (const auto& component : _components) {
            GameLoop::RefreshEnabled(component.get());
        }
    }
    // Outside the test above, since children of an inactive object must be marked too. One
    // destroyed earlier is inactive by now and gets no second notice.
    for (const auto& child : _children) {
        child->MarkDestroyed();
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    GameObject* root = object->Root();
    if (root->_persistent) {
        return;
    }
    auto& scene = SceneManager::Roots(false);
    auto it = std::find_if(scene.begin(), scene.end(), [root](const auto& p) { return p.get() == root; });
    if (it == scene.end()) {
        return;
    }
    // OwnerList picks the root list by this flag, so flag and move must go together.
    root->_persistent = true;
    SceneManager::Roots(true).push_back(std::move(*it));
    scene.erase(it);
}

GameObject* GameObject::FindRoot(std::string_view name) {
    // Scene roots win over persistent ones of the same name; inactive roots are passed over.
    for (bool persistent : {false, true}) {
        for (const auto& root : SceneManager::Roots(persistent)) {
            if (root->_activeSelf && !root->_destroyed && root->_name == name) {
                return root.get();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) {
        return root;
    }
    return root->Find(path.substr(slash + 1));
}

GameObject* GameObject::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (!child->_destroyed && child->_name == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            // A miss goes on to the next sibling: with two children "A", of which the second alone
            // has a "B", "A/B" is still found. Inactive children count, unlike inactive roots.
            if (GameObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::Root() {
    GameObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return object;
}

std::string GameObject::Path() const {
    return _parent == nullptr ? _name : _parent->Path() + "/" + _name;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf && !_destroyed;
    // With this object's state unchanged its descendants' cannot change either, so the descent
    // stops. Switching a child under an inactive parent ends here.
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    ++_activations;
    // By index, since a handler may attach components and make the vector reallocate.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (now && !component->_awoken) {
            GameLoop::Wake(component);
        } else {
            GameLoop::RefreshEnabled(component);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshActive(now);
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() {
    return _parent != nullptr ? _parent->_children : SceneManager::Roots(_persistent);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // Read before the move, as all three are worked out through the old parent.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector3 scale = LossyScale();

    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    // The flag matters for roots alone. A persistent root put under a parent loses it, so it joins
    // the scene's roots if detached later.
    _persistent = parent == nullptr ? _persistent : false;
    OwnerList().push_back(std::move(self));

    if (worldPositionStays) {
        Vector3 parentScale = parent == nullptr ? Vector3{1, 1, 1} : parent->LossyScale();
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // World scale 6 under a parent of scale 2 becomes local 3. When the world pose is not
        // kept, the local values stand and the object follows its new parent's frame.
        _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
        Position(position);
        Rotation(rotation);
    }
    // Comes last, so handlers woken by the new parent's state see the final pose.
    RefreshActive(parent == nullptr || parent->_activeInHierarchy);
}

void GameObject::SetAsLastSibling() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Moves this object to the end and keeps the others in order: A, B, C, D with B moved gives A,
    // C, D, B.
    std::rotate(it, it + 1, list.end());
}

size_t GameObject::SiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    return static_cast<size_t>(it - list.begin());
}

void GameObject::LocalPosition(Vector3 position) {
    _localPosition = position;
    NotifyTransformChanged();
}

void GameObject::LocalRotation(float degrees) {
    _localRotation = degrees;
    NotifyTransformChanged();
}

void GameObject::LocalScale(Vector3 scale) {
    _localScale = scale;
    NotifyTransformChanged();
}

Vector3 GameObject::Position() const {
    return _parent == nullptr ? _localPosition : _parent->TransformPoint(_localPosition);
}

void GameObject::Position(Vector3 position) {
    _localPosition = _parent == nullptr ? position : _parent->InverseTransformPoint(position);
    NotifyTransformChanged();
}

float GameObject::Rotation() const {
    // Angles add up without wrapping: 350 under a parent at 20 reads 370.
    return _parent == nullptr ? _localRotation : _parent->Rotation() + _localRotation;
}

void GameObject::Rotation(float degrees) {
    _localRotation = _parent == nullptr ? degrees : degrees - _parent->Rotation();
    NotifyTransformChanged();
}

Vector3 GameObject::LossyScale() const {
    if (_parent == nullptr) {
        return _localScale;
    }
    Vector3 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    Vector3 scale = LossyScale();
    // Scale first, then turn, then shift: local (1, 0) at scale 2, turned 90 degrees, with origin
    // (3, 4) lands on (3, 6).
    Vector2 turned = Rotate({local.x * scale.x, local.y * scale.y}, Rotation());
    Vector3 origin = Position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    return IntoFrame(world, Position(), TurnOf(-Rotation()), LossyScale());
}

Vector2 GameObject::Up() const {
    return Rotate({0.0f, 1.0f}, Rotation());
}

float GameObject::PositionZ() const {
    return _parent == nullptr ? _localPosition.z
                              : _parent->PositionZ() + _localPosition.z * _parent->LossyScale().z;
}

void GameObject::SetPoseFromPhysics(Vector2 position, float degrees, ParentPose& pose) {
    if (_parent == nullptr) {
        _localPosition = {position.x, position.y, _localPosition.z};
        _localRotation = degrees;
    } else {
        // Siblings placed in a row share one reading of their parent's world pose. The caller must
        // drop pose when the parent or an ancestor moves by other means. Unlike the other setters,
        // this one does not call the observer.
        if (pose.parent != _parent) {
            pose.parent = _parent;
            pose.position = _parent->Position();
            pose.rotation = _parent->Rotation();
            pose.turnBack = TurnOf(-pose.rotation);
            pose.scale = _parent->LossyScale();
            pose.z = _parent->PositionZ();
        }
        // As PositionZ() and the parent's InverseTransformPoint make it.
        Vector3 world{position.x, position.y, pose.z + _localPosition.z * pose.scale.z};
        _localPosition = IntoFrame(world, pose.position, pose.turnBack, pose.scale);
        _localRotation = degrees - pose.rotation;
    }
    // Moving this object moves its descendants, the next parent among them perhaps.
    if (!_children.empty()) {
        pose.parent = nullptr;
    }
}

void GameObject::NotifyTransformChanged() {
    if (_observer != nullptr) {
        _observer->OnTransformChanged();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    if (Drawable kind = raw->DrawnAs(); kind != Drawable::None) {
        _drawables.push_back({kind, raw});
    }
    // Ownership and _gameObject are settled before Register, which may run Awake and OnEnable at
    // once.
    _components.push_back(std::move(component));
    GameLoop::Register(raw);
}
