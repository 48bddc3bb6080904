#pragma once

namespace tollavex {

class SceneObject;
class Transform;

// A copy of an interface object and everything below it, made in `parent`'s scene as
// `parent`'s last child: names, active flags, layers, transforms, boxes, images, raw images,
// text labels, canvas groups and rect masks. Other components are left out.
SceneObject& CopyUiObject(const SceneObject& original, Transform& parent);

}  // namespace tollavex
