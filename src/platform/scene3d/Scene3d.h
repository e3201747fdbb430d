#pragma once

// The 3D scene layer of the previews: a scene graph as plain data (objects, cameras, lights,
// meshes, a plane, materials) and a view that draws it with OpenGL.
#include "platform/scene3d/FreeForm.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/SceneObject.h"
#include "platform/scene3d/SceneViewer.h"
